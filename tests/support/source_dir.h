#pragma once
// The source tree of this build, for tests that read its data and scripts.
// Only tests/support/source_dir.cpp is compiled with the path, so the other
// objects do not depend on where the tree lies.
namespace kerbside_test {
const char* SourceDir();
}
#define KERBSIDE_SOURCE_DIR ::kerbside_test::SourceDir()
