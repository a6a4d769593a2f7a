#include "options/conductors.h"

#include <gtest/gtest.h>

namespace elemira {
namespace {

TEST(Conductors, ListAndPrefixTableAgree) {
    const auto& list = Conductors();
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].name, "Lossless");
    EXPECT_EQ(list[1].name, "Copper (5.8E7)");
    EXPECT_EQ(list[5].name, "Stainless Steel (0.11E7)");
    for (const auto& c : list) EXPECT_EQ(ConductivityForEntry(c.name), c.conductivity) << c.name;
    EXPECT_EQ(ConductivityForEntry("Stainless Steel (0.11E7)"), 1.1E6);
    EXPECT_EQ(ConductivityForEntry("copper"), 0.0) << "the prefix is compared with its case";
    EXPECT_EQ(ConductivityForEntry(""), 0.0);
}

TEST(Conductors, FindByWord) {
    EXPECT_EQ(FindConductor("copper")->name, "Copper (5.8E7)");
    EXPECT_EQ(FindConductor("ALUMINIUM")->conductivity, 3.82E7);
    EXPECT_EQ(FindConductor("stainless")->conductivity, 1.1E6);
    EXPECT_EQ(FindConductor("Brass (1.5E7)")->conductivity, 1.5E7);
    EXPECT_FALSE(FindConductor("gold").has_value());
    EXPECT_FALSE(FindConductor("").has_value());
}

}  // namespace
}  // namespace elemira
