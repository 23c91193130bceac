/*
 * Compares winMD5 with known digests, written as 32 upper-case hex digits. The texts cover the
 * empty one, common examples, lengths around the 64-byte block and characters beyond ASCII.
 */
#include "common/Md5Digest.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Repeats a to z up to the given length; being ASCII, the text has as many UTF-8 bytes as
// characters.
QString alphabetRun(int length)
{
    QString s;
    for (int i = 0; i < length; ++i)
        s += QChar(u'a' + i % 26);
    return s;
}

} // namespace

TEST(Md5Digest, GivesTheStandardDigestsInUpperCase)
{
    // MD5 adds one marker byte and an 8-byte length to the text. 55 bytes therefore just fill a
    // block (55 + 1 + 8 = 64), while 56 need a second one.
    const struct {
        QString text;
        const char* digest;
    } cases[] = {
        {QString(), "D41D8CD98F00B204E9800998ECF8427E"},
        {QStringLiteral("a"), "0CC175B9C0F1B6A831C399E269772661"},
        {QStringLiteral("abc"), "900150983CD24FB0D6963F7D28E17F72"},
        {QStringLiteral("ABC"), "902FBDD2B1DF0C4F70B4A5D23525E932"},
        {QStringLiteral("message digest"), "F96B697D7CB7938D525A2F31AAF161D0"},
        {QStringLiteral("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
            "57EDF4A22BE3C955AC49DA2E2107B67A"},
        {alphabetRun(55), "0D7AE056B2F015CD7DC67494EFD658F1"},
        {alphabetRun(56), "31FCFB5165169EB55898E7E4CF34D19A"},
        {alphabetRun(63), "1B30C0670C15E7DA3C2BA7BCE77EBE99"},
        {alphabetRun(64), "A2EAF6295C32ADC403865FD96A2F182B"},
        {alphabetRun(65), "EBA2CCE0CA8DF47E62414A736B3105A2"},
        {QStringLiteral("Grüße €"), "C2D9CB867A8247EC486E7CB3D510FD7A"},  // UTF-8 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(winMD5(c.text), QString::fromLatin1(c.digest));
    }
    // A number is digested as its decimal text.
    EXPECT_EQ(winMD5(12), winMD5(QStringLiteral("12")));
}
