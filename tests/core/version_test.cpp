#include <gtest/gtest.h>

#include "core/version.h"

TEST(Version, TitleUsedByPromptsAndMessages) { EXPECT_STREQ(elemira::ProgramTitle(), "Elemira Version 5.0"); }
