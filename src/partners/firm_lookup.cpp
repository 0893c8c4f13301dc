#include "partners/firm_lookup.h"

#include "core/context/settings.h"
#include "core/messages.h"
#include "handles/obprtn.h"
#include "partners/register_answer.h"
#include "platform/files/files.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

#include <QUrl>

namespace tavelorn {
namespace {

const QString requestFile = "ares.dat", answerFile = "ARES.XML";

QString registerHost() {
    const QString set = installationSetting("ARESHOST").trimmed();
    return set.isEmpty() ? "wwwinfo.mfcr.cz" : set;
}

/// The register's answer to one of its look-ups by company number, as text; none when the exchange failed,
/// and the user has been told so. It goes over TLS alone: a forger on the path would fill the card.
std::optional<QString> askRegister(const QString& path, const QString& ico) {
    const QString host = registerHost();
    const WebProxy proxy = webProxy();
    const QStringList lines{
        // Encoded, as every value in a query: a number from elsewhere than the card cannot change the
        // request.
        "GET https://" + host + path + "?ico=" + QString::fromLatin1(QUrl::toPercentEncoding(ico.trimmed())) +
            " HTTP/1.1",
        "Host: " + host,
        "Content-Type: text/xml; charset=windows-1250",
        "Content-Length: 0",
    };
    writeText(requestFile, lines.join("\r\n") + "\r\n\r\n");
    // An answer left by an earlier look-up would fill the card with another firm when this one gets none.
    if (fileExists(answerFile))
        removeFile(answerFile);
    bool exchanged = false;
    {
        // The proxy's login goes to the client in memory, so that no file holds the password.
        const Scope lent{{"proxyautorizace", Value(proxy.authorization)}};
        const bool direct = proxy.host.isEmpty();
        const int port = direct ? 443 : proxy.port > 0 ? proxy.port : 80;
        exchanged =
            registry()
                .call("XMLCLNT", {direct ? host : proxy.host, port, requestFile.toUpper(), answerFile})
                .logical();
    }
    if (!exchanged || !fileExists(answerFile)) {
        const Scope lent{{"server", host}};
        Chyba("ARES", 1);
        return std::nullopt;
    }
    return QString::fromUtf8(readBytes(answerFile));
}

void fill(Record& partner, const FirmDetails& firm) {
    const std::pair<std::optional<QString> FirmDetails::*, Field<QString>> fields[] = {
        {&FirmDetails::name, obprtn::nazev},    {&FirmDetails::street, obprtn::ulice},
        {&FirmDetails::town, obprtn::mesto},    {&FirmDetails::postcode, obprtn::psc},
        {&FirmDetails::country, obprtn::stat},  {&FirmDetails::companyNumber, obprtn::ico},
        {&FirmDetails::vatNumber, obprtn::dic},
    };
    for (const auto& [member, field] : fields) {
        if (firm.*member)
            partner.set(field, *(firm.*member));
    }
}

} // namespace

bool fillFromBusinessRegister(Record& partner) {
    const QString ico = partner[obprtn::ico];
    const std::optional<QString> answer = askRegister("/cgi-bin/ares/darv_or.cgi", ico);
    if (!answer)
        return false;
    std::optional<FirmDetails> firm = readRegisterAnswer(*answer, false);
    if (firm)
        fill(partner, *firm);
    if (partner[obprtn::nazev].isEmpty()) {
        const std::optional<QString> second = askRegister("/cgi-bin/ares/darv_res.cgi", ico);
        if (const std::optional<FirmDetails> found =
                second ? readRegisterAnswer(*second, true) : std::nullopt) {
            fill(partner, *found);
            firm = found;
        }
    }
    return firm.has_value();
}

bool fillFromFirmText(Record& partner, const QString& text) {
    const std::optional<FirmDetails> firm = readFirmText(text);
    if (firm)
        fill(partner, *firm);
    return firm.has_value();
}

bool fillFirmData(Record& partner) {
    if (!partner[obprtn::ico].isEmpty())
        return fillFromBusinessRegister(partner);
    const QString text = clipboardText();
    return !text.isEmpty() && fillFromFirmText(partner, text);
}

} // namespace tavelorn
