#include "common/text/unicode/arabic_presentation_forms.h"

#include "common/text/decimal.h"

namespace common {

const ArabicPresentationForms& ArabicPresentationForms::shared()
{
    static const ArabicPresentationForms instance;
    return instance;
}

ArabicForm ArabicPresentationForms::form_index(char16_t c) const
{
    const auto found = origins_.find(c);
    if (found == origins_.end()) {
        throw "error, arabic character without a presentation form (" + decimal(c) + ")";
    }
    return found->second.form;
}

std::u16string ArabicPresentationForms::base_letters(char16_t c) const
{
    const auto found = origins_.find(c);
    if (found == origins_.end()) throw "error, not a presentation character";
    return std::u16string(found->second.letters);
}

void ArabicPresentationForms::fill_presentation_forms()
{
    // U+FBA4 and U+FBA5 are both a letter and a ligature. The later entry counts.
    add_presentation_forms(ArabicLetterForms);
    add_presentation_forms(ArabicLigatureForms);
    add_presentation_forms(ArabicDiacriticForms);
}

void ArabicPresentationForms::add_presentation_forms(std::span<const ArabicForms> records)
{
    using enum ArabicForm;
    for (const ArabicForms& record : records) {
        for (const ArabicForm form : {isolated, initial, medial, final}) {
            if (record[form] != 0) origins_[record[form]] = {record.letters, form};
        }
    }
}

std::u16string unshape_arabic_string(std::u16string_view text, bool reverse_ligatures)
{
    std::u16string unshaped;
    for (const char16_t c : text) {
        if (ArabicPresentationForms::is_presentation_form(c)) {
            std::u16string letters = ArabicPresentationForms::shared().base_letters(c);
            if (reverse_ligatures) std::ranges::reverse(letters);
            unshaped += letters;
        } else {
            unshaped += c;
        }
    }
    return unshaped;
}

}  // namespace common
