// The shapes that Arabic letters take according to their place in a word.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace common {

enum class ArabicForm : int32_t { isolated = 0, initial, medial, final };

/// One or two base letters and their presentation forms, in the order of `ArabicForm`; 0 where none exists.
struct ArabicForms {
    std::u16string_view letters;
    std::array<char16_t, 4> forms{};

    constexpr char16_t operator[](ArabicForm form) const { return forms[static_cast<size_t>(form)]; }
};

// clang-format off
inline constexpr ArabicForms ArabicLetterForms[] = {
    {u"\u0621", {0xFE80, 0, 0, 0}},                 {u"\u0622", {0xFE81, 0, 0, 0xFE82}},
    {u"\u0623", {0xFE83, 0, 0, 0xFE84}},            {u"\u0624", {0xFE85, 0, 0, 0xFE86}},
    {u"\u0625", {0xFE87, 0, 0, 0xFE88}},            {u"\u0626", {0xFE89, 0xFE8B, 0xFE8C, 0xFE8A}},
    {u"\u0627", {0xFE8D, 0, 0, 0xFE8E}},            {u"\u0628", {0xFE8F, 0xFE91, 0xFE92, 0xFE90}},
    {u"\u0629", {0xFE93, 0, 0, 0xFE94}},            {u"\u062A", {0xFE95, 0xFE97, 0xFE98, 0xFE96}},
    {u"\u062B", {0xFE99, 0xFE9B, 0xFE9C, 0xFE9A}},  {u"\u062C", {0xFE9D, 0xFE9F, 0xFEA0, 0xFE9E}},
    {u"\u062D", {0xFEA1, 0xFEA3, 0xFEA4, 0xFEA2}},  {u"\u062E", {0xFEA5, 0xFEA7, 0xFEA8, 0xFEA6}},
    {u"\u062F", {0xFEA9, 0, 0, 0xFEAA}},            {u"\u0630", {0xFEAB, 0, 0, 0xFEAC}},
    {u"\u0631", {0xFEAD, 0, 0, 0xFEAE}},            {u"\u0632", {0xFEAF, 0, 0, 0xFEB0}},
    {u"\u0633", {0xFEB1, 0xFEB3, 0xFEB4, 0xFEB2}},  {u"\u0634", {0xFEB5, 0xFEB7, 0xFEB8, 0xFEB6}},
    {u"\u0635", {0xFEB9, 0xFEBB, 0xFEBC, 0xFEBA}},  {u"\u0636", {0xFEBD, 0xFEBF, 0xFEC0, 0xFEBE}},
    {u"\u0637", {0xFEC1, 0xFEC3, 0xFEC4, 0xFEC2}},  {u"\u0638", {0xFEC5, 0xFEC7, 0xFEC8, 0xFEC6}},
    {u"\u0639", {0xFEC9, 0xFECB, 0xFECC, 0xFECA}},  {u"\u063A", {0xFECD, 0xFECF, 0xFED0, 0xFECE}},
    {u"\u0640", {0x0640, 0, 0, 0}},                 {u"\u0641", {0xFED1, 0xFED3, 0xFED4, 0xFED2}},
    {u"\u0642", {0xFED5, 0xFED7, 0xFED8, 0xFED6}},  {u"\u0643", {0xFED9, 0xFEDB, 0xFEDC, 0xFEDA}},
    {u"\u0644", {0xFEDD, 0xFEDF, 0xFEE0, 0xFEDE}},  {u"\u0645", {0xFEE1, 0xFEE3, 0xFEE4, 0xFEE2}},
    {u"\u0646", {0xFEE5, 0xFEE7, 0xFEE8, 0xFEE6}},  {u"\u0647", {0xFEE9, 0xFEEB, 0xFEEC, 0xFEEA}},
    {u"\u0648", {0xFEED, 0, 0, 0xFEEE}},            {u"\u0649", {0xFEEF, 0, 0, 0xFEF0}},
    {u"\u064A", {0xFEF1, 0xFEF3, 0xFEF4, 0xFEF2}},  {u"\u06C0", {0xFBA4, 0, 0, 0xFBA5}},
    {u"\u06CC", {0xFBFC, 0xFBFE, 0xFBFF, 0xFBFD}},  {u"\u06A9", {0xFB8E, 0xFB90, 0xFB91, 0xFB8F}},
    {u"\u067E", {0xFB56, 0xFB58, 0xFB59, 0xFB57}},  {u"\u0686", {0xFB7A, 0xFB7C, 0xFB7D, 0xFB7B}},
    {u"\u0698", {0xFB8A, 0, 0, 0xFB8B}},            {u"\u06AF", {0xFB92, 0xFB94, 0xFB95, 0xFB93}},
};

inline constexpr ArabicForms ArabicLigatureForms[] = {
    {u"\u0644\u0622", {0xFEF5, 0, 0, 0xFEF6}},      {u"\u0644\u0623", {0xFEF7, 0, 0, 0xFEF8}},
    {u"\u0644\u0625", {0xFEF9, 0, 0, 0xFEFA}},      {u"\u0644\u0627", {0xFEFB, 0, 0, 0xFEFC}},
    {u"\u0647\u0654", {0xFBA4, 0, 0, 0xFBA5}},
};

inline constexpr ArabicForms ArabicDiacriticForms[] = {
    {u"\u064B", {0xFE70}}, {u"\u064C", {0xFE72}}, {u"\u064D", {0xFE74}}, {u"\u064E", {0xFE76}},
    {u"\u064F", {0xFE78}}, {u"\u0650", {0xFE7A}}, {u"\u0651", {0xFE7C}}, {u"\u0652", {0xFE7E}},
};
// clang-format on

}  // namespace common
