#include "infrastructure/rest_api/dto/record/json_decoding.h"
#include "infrastructure/rest_api/dto/record/json_part_decoder.h"
#include "infrastructure/rest_api/dto/record/read_errors.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Random JSON text: nested objects and arrays of every value kind, keys that repeat and keys with escapes,
// and whitespace wherever JSON allows it.
class RandomJson
{
public:
    explicit RandomJson(unsigned seed)
        : m_random(seed)
    {
    }

    std::string text()
    {
        std::string out = space();
        container(out, 0);
        return out + space();
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::string space()
    {
        static const char* const spaces[] = { "", "", " ", "\n  ", "\t", "\r\n" };
        return spaces[below(6)];
    }

    std::string key()
    {
        static const char* const keys[] = { R"("a")", R"("b")", R"("\u0061")", R"("q\"uote")", R"("back\\")",
            R"("\u00e9t\u00e9")", R"("")", R"("long key with spaces")" };
        return below(3) == 0 ? keys[below(8)] : "\"k" + std::to_string(below(40)) + "\"";
    }

    void scalar(std::string& out)
    {
        static const char* const scalars[] = { "0", "-7", "5.0", "1e3", "-2.5E-3", "18446744073709551615",
            "true", "false", "null", R"("text")", R"("esc\n\"\\\/")", R"("\ud83d\ude00")", R"("")" };
        out += scalars[below(13)];
    }

    void container(std::string& out, int depth)
    {
        const bool object = below(2) == 0;
        out += object ? '{' : '[';
        const int members = depth == 0 ? 200 + below(200) : below(depth > 3 ? 4 : 12);
        for (int i = 0; i < members; ++i) {
            out += i == 0 ? space() : space() + ',' + space();
            if (object)
                out += key() + space() + ':' + space();
            if (depth < 6 && below(3) == 0)
                container(out, depth + 1);
            else
                scalar(out);
        }
        out += space();
        out += object ? '}' : ']';
    }

    std::mt19937 m_random;
};

// Whatever the size of the parts, the tree is the one that one pass gives: the same members in the same
// order, a repeated key in its first place with its last value, numbers of the same kind.
TEST(JsonPartDecoder, GivesTheTreeOfOnePass)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const std::string text = RandomJson(seed).text();
        const dto::Json whole = dto::decodeJsonInOnePass(text);
        for (const std::size_t partSize :
            { std::size_t(1), std::size_t(24), std::size_t(300), text.size() }) {
            const std::optional<dto::Json> parted = dto::JsonPartDecoder(text, partSize).decode();
            ASSERT_TRUE(parted) << "seed " << seed << ", parts of " << partSize;
            EXPECT_EQ(parted->dump(), whole.dump()) << "seed " << seed << ", parts of " << partSize;
        }
    }
}

TEST(JsonPartDecoder, RepeatedKeysAcrossPartsKeepTheFirstPlaceAndTheLastValue)
{
    const std::string text = R"({"a":1,"b":{"x":[1,2,3]},"c":3,"a":{"y":2},"b":4,"d":[5,6],"a":7})";
    const std::optional<dto::Json> parted = dto::JsonPartDecoder(text, 1).decode();
    ASSERT_TRUE(parted);
    EXPECT_EQ(parted->dump(), R"({"a":7,"b":4,"c":3,"d":[5,6]})");
}

// Text that is not JSON gives nothing, so that the one-pass decoder names the fault; so does a form the
// cutting leaves to one pass (a byte order mark).
TEST(JsonPartDecoder, GivesNothingForWhatItCannotDecode)
{
    const char* const texts[] = {
        R"({"a":[1,2],"b":[3,4],})",
        R"({"a":[1,2] "b":[3,4]})",
        R"({"a" [1,2],"b":[3,4]})",
        R"({a:[1,2],"b":[3,4]})",
        R"({"a":[1,2],"b":[3,4]} x)",
        R"({"a":[1,2],"b":[3,4])",
        R"({"a":[1,2],"b":[3,4]]})",
        R"({"a":[tru,2],"b":[3,4]})",
        R"({"a":[1,2],"b\q":[3,4]})",
        R"({"a":[1,2],"b":})",
        R"({"a":[1,2],"b":[3,4]}})",
        R"(["a",[1,2],"b")",
        "[\"\xff\",[1,2]]",
        "\xEF\xBB\xBF{\"a\":[1,2]}",
        R"("text")",
        "",
    };
    for (const char* text : texts)
        EXPECT_FALSE(dto::JsonPartDecoder(text, 1).decode()) << text;
}

// Nesting far deeper than the cutting follows is decoded within one part.
TEST(JsonPartDecoder, DeepNestingIsDecodedWithoutCuttingFurther)
{
    const std::string text = std::string(100000, '[') + std::string(100000, ']');
    const std::optional<dto::Json> parted = dto::JsonPartDecoder(text, 1).decode();
    ASSERT_TRUE(parted);
    // Walked level by level: comparing or printing such a tree recurses as deep as it nests.
    const dto::Json* level = &*parted;
    int depth = 1;
    while (!level->empty()) {
        ASSERT_TRUE(level->is_array() && level->size() == 1) << "at depth " << depth;
        level = &level->front();
        ++depth;
    }
    EXPECT_EQ(depth, 100000);
}

// A text large enough to be decoded in parts gives the same tree, and the same error when broken.
TEST(JsonDecoding, ALargeTextGivesTheTreeAndTheErrorOfOnePass)
{
    std::string text = "{\"rest\":{";
    for (int i = 0; i < 40000; ++i)
        text += (i == 0 ? "\"" : ",\"") + std::to_string(i % 30000)
            + R"(":{"name":"light","values":[1,2.5,null]})";
    text += "}}";
    ASSERT_GE(text.size(), 1024U * 1024U);
    EXPECT_EQ(dto::decodeJson(text).dump(), dto::decodeJsonInOnePass(text).dump());

    const std::string broken = text.substr(0, text.size() / 2) + "}" + text.substr(text.size() / 2);
    std::string whole;
    try {
        dto::decodeJsonInOnePass(broken);
    } catch (const dto::JsonFormatError& error) {
        whole = error.what();
    }
    ASSERT_FALSE(whole.empty());
    try {
        dto::decodeJson(broken);
        ADD_FAILURE() << "decoded";
    } catch (const dto::JsonFormatError& error) {
        EXPECT_EQ(std::string(error.what()), whole);
    }
}

} // namespace
