// A build tool that writes the definitions for builtin_records.h:
//
//     generate_records UnicodeData.txt Unihan_Variants.txt OUTPUT.cpp
//
// Only what lies within the Basic Multilingual Plane is kept. A few rows of our own go over Unicode's.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/text/unicode/builtin_records.h"

namespace {

using Fields = std::vector<std::string>;
using Table = std::map<char32_t, std::u32string>;

bool fits_one_unit(char32_t code)
{
    return code <= 0xFFFF;
}

Fields split(const std::string& text, char separator)
{
    Fields fields;
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
    return fields;
}

/// The fields of each line that is neither empty nor a comment.
std::vector<Fields> read_rows(const std::string& file, char separator)
{
    std::ifstream in(file);
    std::vector<Fields> rows;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() != '#') rows.push_back(split(line, separator));
    }
    if (!in.eof() || rows.empty()) throw std::runtime_error("cannot read " + file);
    return rows;
}

/// Reads "4E00" and "U+4E00", and ignores a source that follows, as in "U+4E00<kLau".
char32_t code_of(const std::string& text)
{
    return std::stoul(text.substr(text.starts_with("U+") ? 2 : 0), nullptr, 16);
}

/// The codes of a list that spaces divide, without tags such as "<compat>".
std::u32string codes_of(const std::string& list)
{
    std::u32string codes;
    for (const std::string& word : split(list, ' ')) {
        if (!word.starts_with('<')) codes += code_of(word);
    }
    return codes;
}

Table decompositions(const std::string& unicode_data)
{
    constexpr size_t decomposition_field = 5;
    Table table;
    for (const Fields& row : read_rows(unicode_data, ';')) {
        const char32_t code = code_of(row.at(0));
        const std::u32string parts = codes_of(row.at(decomposition_field));
        if (fits_one_unit(code) && !parts.empty() && std::ranges::all_of(parts, fits_one_unit)) {
            table[code] = parts;
        }
    }

    // These two are taken one level further than Unicode takes them.
    table[0xFE19] = U"...";
    table[0xFE49] = U" \u0305";

    constexpr char32_t private_parenthesised_a = 0xF110;
    for (char32_t letter = U'A'; letter <= U'Z'; ++letter) {
        table[private_parenthesised_a + (letter - U'A')] = {U'(', letter, U')'};
    }
    return table;
}

Table cjk_variants(const std::string& unihan_variants)
{
    // Unihan has a line for each kind of variant, and lists some characters among their own.
    std::map<char32_t, std::set<char32_t>> variants;
    for (const Fields& row : read_rows(unihan_variants, '\t')) {
        const char32_t code = code_of(row.at(0));
        for (const char32_t variant : codes_of(row.at(2))) {
            if (fits_one_unit(code) && fits_one_unit(variant) && variant != code) {
                variants[code].insert(variant);
            }
        }
    }

    Table table;
    for (const auto& [code, set] : variants) table[code].assign(set.begin(), set.end());
    table[0x30F6] = U"\u4E2A\u500B\u7B87";
    table[0x4E00] = U"\u5F0C";
    table[0x4E1A] = U"\u696D";
    table[0x4E30] = U"\u8C4A\u8C50\u973B\u974A\u98A8\u98CE";
    return table;
}

template <class Record>
void write_table(std::ostream& out, const std::string& type, const std::string& name, const Table& table)
{
    // A record also holds its key and a closing zero. Units beyond its room are dropped.
    constexpr size_t room = std::tuple_size_v<Record> - 2;
    out << std::hex << std::showbase << "constexpr " << type << " rows_of_" << name << "[] = {\n";
    for (const auto& [code, units] : table) {
        out << "    {" << uint32_t{code};
        for (const uint32_t unit : units.substr(0, room)) out << ", " << unit;
        out << "},\n";
    }
    out << "};\nconstinit const std::span<const " << type << "> " << name << "(rows_of_" << name << ");\n\n";
}

void generate(const std::string& unicode_data, const std::string& unihan_variants, const std::string& output)
{
    const Table decomposed = decompositions(unicode_data);
    const Table variants = cjk_variants(unihan_variants);

    std::ofstream out(output);
    out << "// Generated from the Unicode Character Database. Do not edit.\n"
           "#include \"common/text/unicode/builtin_records.h\"\n\nnamespace common {\n\n";
    write_table<common::DecompositionRecord>(out, "DecompositionRecord", "BuiltinDecompositions", decomposed);
    write_table<common::CjkVariantRecord>(out, "CjkVariantRecord", "BuiltinCjkVariants", variants);
    out << "}  // namespace common\n";
    if (!out.flush()) throw std::runtime_error("cannot write " + output);
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        if (argc != 4) throw std::runtime_error("expected UnicodeData.txt Unihan_Variants.txt OUTPUT.cpp");
        generate(argv[1], argv[2], argv[3]);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "generate_records: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
