#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "host/DialogTemplate.h"

namespace {

// The first fields of a template as the resource compiler writes them.
std::vector<unsigned char> plainTemplate(std::uint32_t style, std::uint32_t exStyle) {
    std::vector<unsigned char> data(18, 0);
    std::memcpy(data.data(), &style, 4);
    std::memcpy(data.data() + 4, &exStyle, 4);
    return data;
}

std::vector<unsigned char> extendedTemplate(std::uint32_t helpId, std::uint32_t exStyle,
                                            std::uint32_t style) {
    std::vector<unsigned char> data(26, 0);
    std::uint16_t head[2] = {1, 0xFFFF};
    std::memcpy(data.data(), head, 4);
    std::memcpy(data.data() + 4, &helpId, 4);
    std::memcpy(data.data() + 8, &exStyle, 4);
    std::memcpy(data.data() + 12, &style, 4);
    return data;
}

std::uint32_t word32(const std::vector<unsigned char>& data, std::size_t offset) {
    std::uint32_t value;
    std::memcpy(&value, data.data() + offset, 4);
    return value;
}

}  // namespace

// The bit must land in the extended style of each form and nowhere else: in the extended
// form the second 32-bit field is the help id, in the plain form the first is the style.
TEST(DialogTemplateTest, RightToLeftBitGoesIntoTheExtendedStyleOfEitherForm) {
    auto plain = plainTemplate(0x80C80000u, 0x00000080u);
    ASSERT_FALSE(DialogTemplate::isExtended(plain.data(), plain.size()));
    ASSERT_TRUE(DialogTemplate::markRightToLeft(plain.data(), plain.size()));
    EXPECT_EQ(word32(plain, 0), 0x80C80000u) << "style untouched";
    EXPECT_EQ(word32(plain, 4), 0x00400080u);

    auto extended = extendedTemplate(0x1234u, 0x00000080u, 0x80C80000u);
    ASSERT_TRUE(DialogTemplate::isExtended(extended.data(), extended.size()));
    ASSERT_TRUE(DialogTemplate::markRightToLeft(extended.data(), extended.size()));
    EXPECT_EQ(word32(extended, 4), 0x1234u) << "help id untouched";
    EXPECT_EQ(word32(extended, 8), 0x00400080u);
    EXPECT_EQ(word32(extended, 12), 0x80C80000u) << "style untouched";
    EXPECT_EQ(DialogTemplate::extendedStyle(extended.data(), extended.size()), 0x00400080u);
}

TEST(DialogTemplateTest, BlocksTooShortForTheFieldAreLeftAlone) {
    auto extended = extendedTemplate(0, 0, 0);
    EXPECT_FALSE(DialogTemplate::markRightToLeft(extended.data(), 11));
    EXPECT_EQ(word32(extended, 8), 0u);
    auto plain = plainTemplate(0, 0);
    EXPECT_FALSE(DialogTemplate::markRightToLeft(plain.data(), 7));
    EXPECT_FALSE(DialogTemplate::markRightToLeft(nullptr, 100));
    EXPECT_EQ(DialogTemplate::extendedStyle(nullptr, 100), 0u);
}
