/*
 * Compares conversion between UTF-8 bytes and QString with Qt's own one-pass converters, mostly on
 * texts long enough to be converted in parts. The helpers build those texts and the reference
 * decoding. Malformed bytes must yield no text at all, wherever in the input they stand.
 */
#include "infrastructure/rest_api/rest_caller/utf8_conversion.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

namespace conversion = infra::utf8_conversion;

// Repeats `piece` past the size from which texts are converted in parts, so that the parts' boundaries fall
// at every place within the piece's characters.
template <typename Text> Text large(const Text& piece)
{
    Text text;
    // Counts bytes for QByteArray and UTF-16 units for QString, up to at least 1,228,800; an empty
    // piece would loop forever.
    while (text.size() < 1200 * 1024)
        text += piece;
    return text;
}

QByteArray large(const char* piece)
{
    return large(QByteArray(piece));
}

QString onePass(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoder(bytes);
}

TEST(Utf8Conversion, DecodingInPartsGivesTheTextOfOnePass)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray mixed = "{\"name\":\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"," + bom + "\"n\":12}";
    // The extra `x` shifts where boundaries fall within the repeats. A leading byte order mark is
    // dropped by Qt's decoder while later ones stay in the text, so both positions are covered.
    const QByteArray texts[] = {
        large("{\"name\":\"light\",\"level\":100},"),
        large(mixed),
        large(mixed + "x"),
        bom + large(mixed),
        large("\xF0\x9F\x98\x80"),
        large(bom),
        "small \xC3\xA9",
    };
    for (const QByteArray& text : texts) {
        const std::optional<QString> decoded = conversion::decode(text);
        ASSERT_TRUE(decoded) << text.left(40).toStdString();
        EXPECT_TRUE(*decoded == onePass(text)) << text.left(40).toStdString();
    }
}

TEST(Utf8Conversion, BytesThatAreNotUtf8GiveNoText)
{
    const QByteArray text = large("{\"name\":\"caf\xC3\xA9\"},");
    // 0xFF never occurs in UTF-8, five continuation bytes are more than one lead byte can take,
    // and the last two inputs end inside a character.
    const QByteArray broken[] = {
        text.left(text.size() / 2) + "\xFF" + text.mid(text.size() / 2),
        text.left(text.size() / 3) + "\x80\x80\x80\x80\x80" + text.mid(text.size() / 3),
        text + "\xF0\x9F\x98",
        "\xC3\xA9\xC3",
    };
    for (const QByteArray& bytes : broken)
        EXPECT_FALSE(conversion::decode(bytes)) << bytes.right(8).toHex().toStdString();
}

TEST(Utf8Conversion, EncodingInPartsGivesTheBytesOfToUtf8)
{
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString mixed = QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC ") + pair + QStringLiteral("\"n\":1,");
    QString lone = mixed;
    // The `x` keeps the two surrogates apart, so neither completes a character.
    lone.append(pair.at(0)).append(u'x').append(pair.at(1));
    const QString texts[] = {
        large(QStringLiteral("{\"name\":\"light\"},")),
        large(mixed),
        large(mixed + u'x'),
        large(pair),
        u'x' + large(pair),
        large(lone),
        mixed,
    };
    for (const QString& text : texts)
        EXPECT_TRUE(conversion::encode(text) == text.toUtf8()) << text.left(20).toStdString();
}

} // namespace
