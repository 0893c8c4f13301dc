/*
 * Checks the text rules that follow from the Central European code pages: conversion, case, order
 * and padding. Document numbers and unique names are covered too, as both must have a fixed width.
 */
#include "platform/values/code_page.h"
#include "platform/values/document_number.h"
#include "platform/values/error.h"
#include "platform/values/name.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

TEST(CodePage, EveryByteSurvives) {
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.append(static_cast<char>(byte));
    // Bytes to which a code page assigns no character must also come back unchanged.
    for (CodePage page : {CodePage::Cp1250, CodePage::Cp852})
        EXPECT_EQ(encode(decode(bytes, page), page), bytes);

    // A character that the page lacks becomes "?": the Cyrillic letter in Cp1250, the euro sign in
    // Cp852.
    EXPECT_EQ(encode(u"Řž€я"), "\xD8\x9E\x80?");
    EXPECT_EQ(encode(u"Řž€", CodePage::Cp852), "\xFC\xA7?");
    EXPECT_EQ(withoutAccents("Příliš žluťoučký KŮŇ, Łódź"), "Prilis zlutoucky KUN, Lodz");
}

TEST(Text, CaseAndOrderAreThoseOfTheCodePage) {
    // The capital forms of ß and µ are not in the code page, so both stay as they are.
    EXPECT_EQ(upper("Až ßµ"), "AŽ ßµ");
    EXPECT_EQ(lower("aŽ1"), "až1");

    QStringList texts{"á", "a", "Č", "Ž", "A10", "A1", "", "A1\t"};
    std::ranges::sort(texts, TextOrder());
    // The shorter text compares as if filled with blanks, and a tab is below a blank, which puts
    // "A1" with a tab before plain "A1".
    EXPECT_EQ(texts, (QStringList{"", "A1\t", "A1", "A10", "a", "Ž", "Č", "á"}));
    EXPECT_EQ(compareText(u"A1", u"A1  "), 0);
}

TEST(Text, PadsAndTrimsOnlyBlanks) {
    EXPECT_EQ(padded("ab", 3) + padded("cdef", 3) + paddedLeft("g", 2) + paddedLeft("hij", 2), "ab cde ghi");
    EXPECT_EQ(trimmedRight(" a\t  "), " a\t");
    EXPECT_EQ(zeroPadded(-7, 3), "-07");
}

TEST(DocumentNumber, OwnsOnlyItsOwnItems) {
    const DocumentNumber invoice("FV", "01", 42);
    EXPECT_EQ(invoice.itemKey(3), "FV010000004200000003");
    EXPECT_EQ(invoice.serial(), 42);
    EXPECT_TRUE(invoice.owns(invoice.itemKey(3)));
    EXPECT_FALSE(invoice.lowered().owns(invoice.itemKey(3)));
    // An empty number owns nothing, although its empty text begins every key.
    EXPECT_FALSE(DocumentNumber().owns(invoice.itemKey(3)));
    EXPECT_EQ(DocumentNumber("FV01-0000042").serial(), 0);
    // The serial has eight digits in the key, and this one needs nine.
    EXPECT_THROW(DocumentNumber("FV", "01", 100'000'000), Error);
}

TEST(Names, UniqueOnesDoNotRepeat) {
    QSet<QString> names;
    for (int round = 0; round < 5000; ++round)
        names.insert(uniqueName(8));
    EXPECT_EQ(names.size(), 5000);
    EXPECT_THAT(uniqueName(8).toStdString(), testing::MatchesRegex("_[A-Z0-9]{7}"));
}

} // namespace
} // namespace tavelorn
