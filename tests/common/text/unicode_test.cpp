/*
 * Checks character rules that need no resource file: scripts and neighbours, language charsets,
 * Arabic shaping, Hangul jamo, rotated text, folding and the built-in tables. Expectations are
 * mostly short strings of samples; where a rule is tried on many characters, two helpers map or
 * collect them so that the complete answer is one string. Arabic and vertical forms are also held
 * against the built-in decomposition table, which thereby acts as a second witness to the shaping
 * and folding tables.
 */
#include <boost/lexical_cast.hpp>
#include <sstream>

#include "common/text/unicode/arabic_presentation_forms.h"
#include "common/text/unicode/arabic_shaping.h"
#include "common/text/unicode/builtin_records.h"
#include "common/text/unicode/builtin_tables.h"
#include "common/text/unicode/char_tests.h"
#include "common/text/unicode/folding.h"
#include "common/text/unicode/hangul.h"
#include "common/text/unicode/language_charsets.h"
#include "common/text/unicode/rotated_text.h"
#include "common/text/unicode/scripts.h"
#include "tests/common/text/support.h"

namespace common::test {
namespace {

using Text = std::u16string;

Text each(Text text, char16_t (*map)(char16_t))
{
    std::ranges::transform(text, text.begin(), map);
    return text;
}

Text all_that_pass(bool (*test)(char16_t))
{
    Text members;
    // The counter is an int because a char16_t would wrap from FFFF to 0 and the loop would not
    // end. Members come out in code order, so the expected strings must list them that way.
    for (int c = 0; c <= 0xFFFF; ++c) {
        if (test(c)) members += static_cast<char16_t>(c);
    }
    return members;
}

TEST(Scripts, PunctuationGoesBeforeTheScriptOfItsBlock)
{
    using enum CharScript;
    // U+060C lies in the Arabic block and ・ in the Katakana block, yet both are punctuation. A
    // block does not settle the script either: U+0450 in the Cyrillic block counts as other.
    const std::pair<CharScript, Text> cases[] = {{other, u" Ａ９\u0E4D\uF900\u0450"},
                                                 {punctuation, u"!！・\u060C〇\u206F"},
                                                 {latin, u"A7¿\t\u024F"},
                                                 {arabic, u"\uFE8D\u0750"},
                                                 {thai, u"\u0E3F\u0E4E"},
                                                 {greek, u"Ωά"},
                                                 {cyrillic, u"Жё"},
                                                 {hebrew, u"\u05D0\u05F2"},
                                                 {hangul, u"가힣"},
                                                 {kana, u"あーｶ"},
                                                 {cjk_ideograph, u"\u3400\u9FFF"}};
    for (const auto& [script, members] : cases) {
        for (const char16_t c : members) EXPECT_EQ(get_char_script(c), script) << std::hex << +c;
    }
}

TEST(Scripts, SpecialCharactersNeedANeighbourOfTheirKind)
{
    for (const Text text : {u"", u"，", u"a,b", u"一，二", u"一,b", u"一,Ж", u"一︵", u"︵Ж", u"①。①"}) {
        EXPECT_TRUE(check_special_char_consistency(text, nullptr)) << testing::PrintToString(text);
    }
    // The context is the offender with at most one neighbour on each side, so at the edge of the
    // text it has two characters, as in ︵一.
    const std::pair<Text, std::string> offenders[] = {
        {u"三一,二三", "一,二"}, {u"︵一二", "︵一"}, {u"ab，", "b，"}, {u"①，■", "①，■"}};
    for (const auto& [text, context] : offenders) {
        std::ostringstream log;
        EXPECT_FALSE(check_special_char_consistency(text, &log));
        EXPECT_EQ(log.str(), "found an error while checking for special charconsistency : " + context + "\n");
    }
}

TEST(Scripts, LettersOfWords)
{
    EXPECT_TRUE(is_latin_letter_text(u"Œuvreßẞü"));
    EXPECT_FALSE(is_latin_letter_text(u"a1") || is_latin_letter_text(u"Ý") || is_latin_letter_text(u"ý"));
    EXPECT_TRUE(std::ranges::all_of(Text(u"l'été-\u0628"), is_word_letter));
    EXPECT_TRUE(std::ranges::none_of(Text(u"1ẞ."), is_word_letter));
    EXPECT_TRUE(is_opening_or_word_char(u'(') && !is_opening_or_word_char(u')'));
    EXPECT_TRUE(is_closing_or_word_char(u'一') && !is_closing_or_word_char(u'('));
}

TEST(Languages, CharsetsThatNeedNoFile)
{
    const auto accepts = [](Language language, char16_t c) {
        return is_char_in_language_charset(c, language, {});
    };
    EXPECT_TRUE(accepts(Language::latin, u'€'));
    EXPECT_FALSE(accepts(Language::latin, u'¤'));
    for (const char16_t c : Text(u"a。한一")) EXPECT_TRUE(accepts(Language::korean, c));
    // U+5C80 is in the same block as 一, so Korean takes a selection of ideographs and not the
    // whole block.
    for (const char16_t c : Text(u"\u5C80\u3400あ")) EXPECT_FALSE(accepts(Language::korean, c));
    EXPECT_FALSE(accepts(Language{2}, u'a'));
}

TEST(Languages, NumbersTakeTheDigitsOfTheLanguage)
{
    EXPECT_EQ(format_number_for_language(Language::arabic, 120), u"\u0661\u0662\u0660");
    EXPECT_EQ(format_number_for_language(Language::persian, 9), u"\u06F9");
    EXPECT_EQ(format_number_for_language(Language::latin, 0), u"0");
}

TEST(Arabic, LettersTakeTheFormOfTheirPlace)
{
    // U+0628 takes the form of its place: alone FE8F, first FE91, between FE92, last FE90. Alef
    // joins only to the letter before it, so a letter after it starts anew. A vowel mark or digit
    // does not break the joining, but only the mark lets lam and alef still merge, and then it
    // follows the ligature. U+200D asks for joining, U+200C prevents it, and neither is kept.
    const std::pair<Text, Text> cases[] = {
        {u"\u0628 x", u"\uFE8F x"},
        {u"\u0628\u0628\u0628", u"\uFE91\uFE92\uFE90"},
        {u"\u0627\u0628", u"\uFE8D\uFE8F"},
        {u"\u0628\u0621", u"\uFE8F\uFE80"},
        {u"\u0644\u0627", u"\uFEFB"},
        {u"\u0628\u0644\u0622", u"\uFE91\uFEF6"},
        {u"\u0628\u064E\u0628", u"\uFE91\uFE76\uFE90"},
        {u"\u0644\u064E\u0627", u"\uFEFB\uFE76"},
        {u"\u0628\u0640\u0628", u"\uFE91\u0640\uFE90"},
        {u"\u200D\u0628\u200D", u"\uFE92"},
        {u"\u0628\u200C\u0628", u"\uFE8F\uFE8F"},
        {u"\u0628\u0661\u0628", u"\uFE91\u0661\uFE90"},
        // Nothing is lost where there is no form, or no ligature.
        {u"\u063B\u06C0\u0627\u200D", u"\u063B\u06C0\u0627"},
        {u"\u0644\u0661\u0627", u"\uFEDF\u0661\uFE8E"},
    };
    for (const auto& [text, shaped] : cases) EXPECT_EQ(shape_arabic_string(text), shaped);
    EXPECT_TRUE(arabic_letters_join(0x0628, 0x0627));
    EXPECT_FALSE(arabic_letters_join(0x0627, 0x0628) || arabic_letters_join(0x0628, 0x06C0));
    EXPECT_THAT(thrown_by([] { shape_arabic_string(Text(1, 0)); }), HasSubstr("presentation from B"));
}

TEST(Arabic, EveryFormAgreesWithUnicodesDecomposition)
{
    const DecompositionTable unicode;
    const ArabicPresentationForms& forms = ArabicPresentationForms::shared();
    for (const ArabicForms& letter : ArabicLetterForms) {
        if (letter.letters == u"\u0640" || letter.letters == u"\u06C0") continue;
        for (const char16_t form : letter.forms) {
            // A 0 marks a place for which the letter has no form.
            if (form == 0) continue;
            EXPECT_EQ(forms.base_letters(form), unicode.decompose(form));
            EXPECT_EQ(letter[forms.form_index(form)], form);
        }
    }
}

TEST(Arabic, UnshapingSpellsOutLigaturesAndRefusesUnknownForms)
{
    EXPECT_EQ(unshape_arabic_string(u"a\uFEFB\uFE76\uFBA5", false), u"a\u0644\u0627\u064E\u0647\u0654");
    // The flag turns round only the two letters of the ligature: lam and alef come out as alef and
    // lam, while U+0628 stays in front.
    EXPECT_EQ(unshape_arabic_string(u"\uFE91\uFEFB", true), u"\u0628\u0627\u0644");
    EXPECT_STREQ(thrown_by<const char*>([] { unshape_arabic_string(u"\uFB50", false); }),
                 "error, not a presentation character");
    EXPECT_EQ(thrown_by([] { ArabicPresentationForms().form_index(0xFB8C); }),
              "error, arabic character without a presentation form (64396)");
}

TEST(Hangul, SyllablesComeApartAndTogether)
{
    // The last syllable shows the ranges: 19 leads, 21 vowels and 28 trails counted from 0, where
    // trail 0 means none. 18 * 588 + 20 * 28 + 27 = 11171, its distance from 가.
    EXPECT_EQ(decompose_hangul(u'힣'), (HangulJamo{18, 20, 27}));
    for (char16_t c = u'가'; c <= u'힣'; ++c) ASSERT_EQ(compose_hangul(decompose_hangul(c)), c);
    const HangulJamo jamo = decompose_hangul(u'삶');
    EXPECT_EQ(
        (Text{lead_compatibility_jamo(jamo), vowel_compatibility_jamo(jamo), trail_compatibility_jamo(jamo)}),
        u"ㅅㅏㄻ");
    // One part changes at a time: the lead in 침, the vowel in 잠 and 점, the trail in 집. The
    // relation is one-way, as 그 leads to 고 but 고 to nothing.
    EXPECT_THAT(hangul_look_alikes(u'짐'), ElementsAre(u'침', u'잠', u'점', u'집'));
    EXPECT_THAT(hangul_look_alikes(u'그'), ElementsAre(u'고', u'구'));
    EXPECT_THAT(hangul_look_alikes(u'고'), IsEmpty());
}

TEST(RotatedText, IsReadAndWritten)
{
    // The character right after the opening parenthesis is taken as it is, so a closing
    // parenthesis can itself be rotated.
    EXPECT_THAT(read_rotated_string(u"arotated())r"),
                ElementsAre(RotatedChar{u'a', false}, RotatedChar{u')', true}, RotatedChar{u'r', false}));
    EXPECT_EQ(read_rotated_string(u"Rotated(x)").size(), 10u);
    EXPECT_EQ(boost::lexical_cast<std::string>(RotatedChar{u'、', true}), "rotated(、)");
    EXPECT_EQ(rotated_char_to_wstring({u'x', false}), u"x");
    for (const Text text : {u"rotated(", u"arotated(x", u"rotated(xy)"}) {
        EXPECT_EQ(thrown_by<Text>([&] { read_rotated_string(text); }),
                  u"error : unmatched parenthesis while reading string : " + text);
    }
}

TEST(Folding, VerticalFormsAgreeWithUnicode)
{
    const Text turnable = all_that_pass(has_vertical_form);
    EXPECT_EQ(turnable, u"()[]_{}–—‥…〈〉《》「」『』【】〔〕〖〗ー﹙﹚（）［］｛｝");
    const DecompositionTable unicode;
    for (const char16_t c : turnable) {
        // The vertical form of … decomposes to three full stops, and ー turns into itself, so
        // neither fits the comparison with one plain character.
        if (c == u'…' || c == u'ー') continue;
        const char16_t form = normal_to_vertical_form(c);
        const Text plain(1, classify_bracket_or_alnum(c).first);
        EXPECT_EQ(unicode.decompose(form), plain);
        // For ( the path is ︵, then （, then ( again.
        EXPECT_EQ(fullwidth_to_ascii(vertical_form_to_normal(form)), plain[0]);
    }
    EXPECT_EQ(each(u"…ーa", normal_to_vertical_form), u"︙ーa");
    EXPECT_EQ(each(u"︙︵⏜\uE0FCa", vertical_form_to_normal), u"…（（ーa");
    EXPECT_TRUE(classify_bracket_or_alnum(u'é').second);
    EXPECT_FALSE(classify_bracket_or_alnum(u'<').second);
}

TEST(Folding, WidthsKanaAndLookAlikes)
{
    EXPECT_EQ(each(u"Ａ！～\u3000‘”｟", fullwidth_to_ascii), u"A!~ '\"｟");
    EXPECT_EQ(each(u"Ａ９！", fullwidth_alnum_to_ascii), u"A9！");
    EXPECT_EQ(each(u" !~", ascii_to_fullwidth), u" ！～");
    EXPECT_EQ(each(u"っつヶ力ヵ口□ん", small_kana_to_normal), u"つっケヵカロ□ん");
    EXPECT_EQ(all_that_pass(is_kana_look_alike), u"□オカケロヵヶ力口才");
    // Г turns into the Greek gamma, not a Latin letter, and ж, which has no look-alike, stays.
    EXPECT_EQ(cyrillic_look_alikes_to_latin(u"САХАР ёж Г"), u"CAXAP ëж \u0393");
    EXPECT_EQ(greek_look_alikes_to_latin(u"ΚΑΤΩ ό"), u"KATΩ ó");
    EXPECT_EQ(each(u"●*—〜’\u00B5\u066A\u06F1\u0662",
                   [](char16_t c) { return fold_punctuation(c, Language::latin); }),
              u"·＊-~'\u03BC%\u0661\u0662");
    // The language decides the digits: 06F1 became 0661 for Latin above, and for Persian it is the
    // other way round.
    EXPECT_EQ(fold_punctuation(0x0661, Language::persian), 0x06F1);
}

TEST(BuiltinTables, HoldUnicodesRowsUnderOurOwn)
{
    DecompositionTable decompositions;
    // An empty result means that the table has no parts to give. Unicode decomposes U+FA6C to a
    // character beyond FFFF, which does not fit in one char16_t.
    const std::pair<char16_t, Text> rows[] = {
        {u'A', u""},      {u'é', u"e\u0301"}, {0x2000, u"\u2002"},  {0xFC5E, u" \u064C\u0651"},
        {0xFE19, u"..."}, {0xF110, u"(A)"},   {0xFE49, u" \u0305"}, {0xF129, u"(Z)"},
        {0xFA6C, u""}};
    for (const auto& [c, parts] : rows) EXPECT_EQ(decompositions.decompose(c), parts);
    EXPECT_EQ(decompositions.decompose(0xFDFA).size(), 18u);
    // The first character of a record is the key and the rest are its parts; the new record takes
    // precedence over e and U+0301.
    decompositions.add_wide_record(u"éxy");
    EXPECT_EQ(decompositions.decompose(u'é'), u"xy");

    const CjkVariantTable variants;
    EXPECT_EQ(variants.variants(u'一'), u"弌");
    EXPECT_EQ(variants.variants(u'ヶ'), u"个個箇");
    EXPECT_EQ(variants.variants(u'个'), u"個箇");
    EXPECT_EQ(variants.variants(u'A'), u"");
    EXPECT_TRUE(std::ranges::is_sorted(BuiltinCjkVariants));
    for (const CjkVariantRecord& record : BuiltinCjkVariants) {
        // Each record is a key, at least one variant and a closing 0, and the key does not recur
        // among its own variants.
        ASSERT_TRUE(record[1] != 0 && record.back() == 0 && std::ranges::count(record, record[0]) == 1);
    }
}

}  // namespace
}  // namespace common::test
