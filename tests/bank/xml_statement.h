/*
 * Builds the bytes of a statement from the inside out: element() wraps one value, transaction()
 * and accountBlock() join elements, statementOf() sets the account, the rows and the balances in
 * their order, and document() adds the declaration and the envelope around it. Values go in as
 * given, neither escaped nor checked, so a test can pass a damaged amount, a lower-case tag or a
 * foreign account straight to the reader.
 */
#pragma once

#include <QByteArray>
#include <utility>
#include <vector>

// Statements in XML, for the tests of their reader and of the import.

namespace tavelorn::bank::xml {

// A statement as the bank sends it: the OFX layout with the bank's elements for the payment symbols.

inline QByteArray element(const char* tag, const QByteArray& value) {
    return QByteArray("<") + tag + ">" + value + "</" + tag + ">";
}

using Elements = std::vector<std::pair<const char*, QByteArray>>;

inline QByteArray transaction(const Elements& elements) {
    QByteArray text = "<STMTTRN>";
    for (const auto& [tag, value] : elements)
        text += element(tag, value);
    return text + "</STMTTRN>\r\n";
}

inline QByteArray accountBlock(const QByteArray& account = "0000192000145399",
                               const QByteArray& bankCode = "0800") {
    return "<BANKACCTFROM>" + element("BANKID", bankCode) + element("ACCTID", account) +
           element("ACCTTYPE", "CHECKING") + "</BANKACCTFROM>\r\n";
}

// The default closing balance fits the three transactions of xml_test.cpp (10,000.00 + 1,184.56 -
// 500.00); a test with other rows and matching totals passes its own.
inline QByteArray statementOf(const QByteArray& transactions, const QByteArray& account = accountBlock(),
                              const QByteArray& opening = "10000.00",
                              const QByteArray& closing = "10684.56") {
    return "<STMTRS>" + element("CURDEF", "CZK") + "\r\n" + account + "<BANKTRANLIST>" +
           element("DTSTART", "20260114") + element("DTEND", "20260115") + "\r\n" + transactions +
           "</BANKTRANLIST>" + element("BALOPEN", opening) + element("BALCLOSE", closing) + "</STMTRS>\r\n";
}

// Several statements may be passed joined end to end; they then share one envelope.
inline QByteArray document(const QByteArray& statements) {
    return "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS>" +
           element("CODE", "0") + "</STATUS>" + element("DTSERVER", "20260115120000") +
           "</SONRS></SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS>" + element("TRNUID", "1") + "\r\n" +
           statements + "</STMTTRNRS></BANKMSGSRSV1>\r\n</OFX>\r\n";
}

} // namespace tavelorn::bank::xml
