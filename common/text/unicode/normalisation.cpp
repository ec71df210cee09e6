#include "common/text/unicode/normalisation.h"

#include "common/text/resources/unihan_variants.h"
#include "common/text/unicode/arabic_presentation_forms.h"
#include "common/text/unicode/folding.h"
#include "common/text/unicode/language_charsets.h"

namespace common {
namespace {

constexpr char16_t ellipsis = 0x2026, katakana_middle_dot = 0x30FB;
constexpr char16_t parenthesised_one = 0x2474, parenthesised_twenty = 0x2487;
/// From this many on, middle dots are a leader and no longer separate words.
constexpr size_t shortest_dot_leader = 4;

const UnihanVariantTable& shared_variants()
{
    static const UnihanVariantTable table(locate_unihan_variants());
    return table;
}

char16_t folded(char16_t c, const UnihanVariantTable& variants)
{
    return variants.variant_of(
        fold_punctuation(fullwidth_to_ascii(vertical_form_to_normal(c)), Language::latin));
}

std::u16string spelled_out(char16_t c, const UnihanVariantTable& variants)
{
    if (c == u'\n') return u"";
    if (c == u'\t') return u" ";
    if (c == ellipsis) return u"...";
    if (is_between(c, parenthesised_one, parenthesised_twenty)) {
        return u'(' + format_number_for_language(Language::latin, c - parenthesised_one + 1) + u')';
    }
    return unshape_arabic_string(std::u16string(1, folded(c, variants)), false);
}

}  // namespace

char16_t normalize_char_with_variants(char16_t c)
{
    return folded(c, shared_variants());
}

std::u16string normalize_with_variants(std::u16string_view text)
{
    const UnihanVariantTable& variants = shared_variants();
    std::u16string normal;
    normal.reserve(text.size());
    while (!text.empty()) {
        const size_t dots = std::min(text.find_first_not_of(katakana_middle_dot), text.size());
        if (dots >= shortest_dot_leader) {
            normal.append(dots, u'.');
            text.remove_prefix(dots);
        } else {
            normal += spelled_out(text.front(), variants);
            text.remove_prefix(1);
        }
    }
    return normal;
}

}  // namespace common
