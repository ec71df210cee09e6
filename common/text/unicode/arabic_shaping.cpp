#include "common/text/unicode/arabic_shaping.h"

#include "common/image/util/utf8.h"
#include "common/text/unicode/arabic_tables.h"
#include "common/text/unicode/char_tests.h"

namespace common {
namespace {

constexpr char16_t first_letter = 0x0621, last_letter = 0x06CF;
constexpr char16_t hamza = 0x0621, tatweel = 0x0640, lam = 0x0644, heh_with_yeh = 0x06C0;
constexpr char16_t zero_width_non_joiner = 0x200C, zero_width_joiner = 0x200D;

struct ContextualForms {
    ArabicForms alone;
    ArabicForms after_lam;  ///< The ligature that an alef makes with a lam before it.
};

/// One record for each unit from `first_letter` to `last_letter`.
constexpr auto ArabicContextualForms = [] {
    std::array<ContextualForms, last_letter - first_letter + 1> table{};
    const auto record = [&](char16_t c) -> ContextualForms& { return table[c - first_letter]; };
    for (const ArabicForms& letter : ArabicLetterForms) record(letter.letters[0]).alone = letter;
    for (const ArabicForms& ligature : ArabicLigatureForms) {
        if (ligature.letters[0] == lam) record(ligature.letters[1]).after_lam = ligature;
    }
    record(hamza).alone.forms = {0xFE80, 0, 0, 0xFE80};
    record(tatweel).alone.forms.fill(tatweel);
    record(heh_with_yeh) = {};
    return table;
}();

bool in_letter_range(char16_t c)
{
    return is_between(c, first_letter, last_letter);
}

ContextualForms forms_of(char16_t c)
{
    return in_letter_range(c) ? ArabicContextualForms[c - first_letter] : ContextualForms{};
}

bool joins_forward(char16_t c)
{
    return forms_of(c).alone[ArabicForm::medial] != 0;
}

bool is_alef(char16_t c)
{
    return forms_of(c).after_lam[ArabicForm::isolated] != 0;
}

ArabicForm form_between(bool joined_before, bool joined_after)
{
    if (joined_before) return joined_after ? ArabicForm::medial : ArabicForm::final;
    return joined_after ? ArabicForm::initial : ArabicForm::isolated;
}

char16_t first_past_diacritics(std::u16string_view text)
{
    const auto found = std::ranges::find_if_not(text, is_arabic_diacritic);
    return found == text.end() ? 0 : *found;
}

}  // namespace

char16_t arabic_contextual_form(char16_t previous, char16_t next, char16_t c)
{
    if (!in_letter_range(c)) return c;
    if (previous == lam && is_alef(c)) return absorbed_in_ligature;

    const bool joined_before = joins_forward(previous) || previous == zero_width_joiner;
    if (c == lam && is_alef(next)) return forms_of(next).after_lam[form_between(joined_before, false)];

    const bool joined_after =
        (joins_forward(c) && in_letter_range(next) && next != hamza) || next == zero_width_joiner;
    return forms_of(c).alone[form_between(joined_before, joined_after)];
}

bool arabic_letters_join(char16_t first, char16_t second)
{
    return joins_forward(first) && (joins_forward(second) || forms_of(second).alone[ArabicForm::final] != 0);
}

bool is_arabic_diacritic(char16_t c)
{
    return c == 0 || std::ranges::any_of(ArabicDiacriticForms, [c](const ArabicForms& haraka) {
               return c == haraka.letters[0] || c == haraka[ArabicForm::isolated];
           });
}

char16_t to_arabic_presentation_form(char16_t c)
{
    if (is_between(c, 0xFE70, 0xFEDF)) return c;
    for (const ArabicForms& haraka : ArabicDiacriticForms) {
        if (c == haraka.letters[0]) return haraka[ArabicForm::isolated];
    }
    throw "trying to convert to presentation from B an arabic diacritic that is not supported " +
        char_to_utf8_string(c);
}

std::u16string shape_arabic_string(std::u16string_view text)
{
    std::u16string shaped;
    char16_t previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (is_arabic_diacritic(c)) {
            shaped += to_arabic_presentation_form(c);
        } else if (is_arabic_indic_digit(c) || is_extended_arabic_indic_digit(c)) {
            shaped += c;
            // A lam still joins across the digit, but has made no ligature that could absorb an alef.
            if (previous == lam) previous = zero_width_joiner;
        } else {
            const char16_t form =
                arabic_contextual_form(previous, first_past_diacritics(text.substr(i + 1)), c);
            if (!is_among(form, {absorbed_in_ligature, zero_width_non_joiner, zero_width_joiner})) {
                shaped += form != 0 ? form : c;
            }
            previous = c;
        }
    }
    return shaped;
}

}  // namespace common
