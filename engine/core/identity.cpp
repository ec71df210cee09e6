/*
 * Defines the identification strings, which get external linkage from the header's extern
 * declarations, and a banner function that ends the process.
 */
#include "engine/core/identity.h"

#include <cstdio>
#include <cstdlib>

namespace talmir {

const char* const version_text = "version of library: 15.3.44.20";
const char* const branch_text = "git branch: LTS_15.3.44.xx";
// TALMIR_REVISION has to be a string literal, to be joined to the prefix.
const char* const revision_text = "git sha: " TALMIR_REVISION;

void print_banner()
{
    std::puts("talmir, the page preparation engine");
    std::puts("Copyright the talmir authors. All rights reserved.");
    std::exit(EXIT_SUCCESS);
}

}  // namespace talmir
