/*
 * Returns the source tree's path, compiled in through the KERBSIDE_TREE macro.
 */
#include "tests/support/source_dir.h"

namespace kerbside_test {
const char* SourceDir() { return KERBSIDE_TREE; }
}  // namespace kerbside_test
