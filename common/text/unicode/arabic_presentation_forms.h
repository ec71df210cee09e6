// From Arabic presentation forms back to their base letters.
#pragma once

#include <span>
#include <string>
#include <unordered_map>

#include "common/text/unicode/arabic_tables.h"
#include "common/text/unicode/char_sets.h"

namespace common {

class ArabicPresentationForms {
public:
    ArabicPresentationForms() { fill_presentation_forms(); }

    /// The process's own instance, built on first use.
    static const ArabicPresentationForms& shared();

    /// Goes by the Unicode blocks, which hold more forms than this table knows.
    static bool is_presentation_form(char16_t c) { return is_among(c, {{0xFB50, 0xFDFD}, {0xFE70, 0xFEFC}}); }

    /// Throws a `std::string` for a unit that the table lacks.
    ArabicForm form_index(char16_t c) const;
    /// One letter, or the two of a ligature. Throws a `const char*` for a unit that the table lacks.
    std::u16string base_letters(char16_t c) const;

private:
    struct Origin {
        std::u16string_view letters;
        ArabicForm form;
    };

    void fill_presentation_forms();
    void add_presentation_forms(std::span<const ArabicForms> records);

    std::unordered_map<char16_t, Origin> origins_;
};

/// Replaces every presentation form by its `base_letters`.
std::u16string unshape_arabic_string(std::u16string_view text, bool reverse_ligatures);

}  // namespace common
