#pragma once

namespace talmir {

extern const char* const version_text;
extern const char* const branch_text;
extern const char* const revision_text;

/// Writes the title and the legal notice to the standard output and ends the process with status 0.
[[noreturn]] void print_banner();

}  // namespace talmir
