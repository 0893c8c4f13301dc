#include "partners/firm_lookup.h"

#include "core/context/settings.h"
#include "handles/obprtn.h"
#include "platform/files/files.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

const QString requestFile = "ares.dat", answerFile = "ARES.XML";

QString registerHost() {
    const QString set = installationSetting("ARESHOST").trimmed();
    return set.isEmpty() ? "wwwinfo.mfcr.cz" : set;
}

/// The register's answer to one of its look-ups by company number, as text; empty when none came.
QString askRegister(const QString& path, const QString& ico) {
    const QString host = registerHost();
    const WebProxy proxy = webProxy();
    const QStringList lines{
        "GET http://" + host + path + "?ico=" + ico.trimmed() + " HTTP/1.1",
        "Host: " + host,
        "Content-Type: text/xml; charset=windows-1250",
        "Content-Length: 0",
    };
    writeText(requestFile, lines.join("\r\n") + "\r\n\r\n");
    {
        // The proxy's login goes to the client in memory, so that no file holds the password.
        const Scope lent{{"proxyautorizace", Value(proxy.authorization)}};
        const bool direct = proxy.host.isEmpty();
        registry().call("XMLCLNT", {direct ? host : proxy.host, proxy.port > 0 ? proxy.port : 80,
                                    requestFile.toUpper(), answerFile});
    }
    return fileExists(answerFile) ? QString::fromUtf8(readBytes(answerFile)) : QString();
}

void fillAddress(Record& partner, const QString& from) {
    partner.set(obprtn::nazev, VRATXMLPOLE(from, "D:OF"))
        .set(obprtn::ulice, VRATXMLPOLE(from, "D:NU") + u' ' + VRATXMLPOLE(from, "D:CA"))
        .set(obprtn::mesto, VRATXMLPOLE(from, "D:N"))
        .set(obprtn::psc, VRATXMLPOLE(from, "D:PSC"))
        .set(obprtn::stat, VRATXMLPOLE(from, "D:NS"));
}

struct TextLabel {
    const char* text;
    int length;                          // of the value at most
    std::optional<Field<QString>> field; // none: the address, split into street, postcode and town
};

/// Street, postcode and town of "Street 12, 110 00 Town".
void splitAddress(Record& partner, const QString& value) {
    const QString address = value.trimmed();
    const qsizetype comma = address.lastIndexOf(u',');
    partner.set(obprtn::ulice, comma < 0 ? QString() : address.left(comma).trimmed())
        .set(obprtn::psc, address.mid(comma + 1, 7).trimmed())
        .set(obprtn::mesto, address.mid(comma + 8).trimmed());
}

} // namespace

bool fillFromBusinessRegister(Record& partner) {
    const QString ico = partner[obprtn::ico];
    bool filled = false;
    const QString firm = VRATXMLPOLE(askRegister("/cgi-bin/ares/darv_or.cgi", ico), "D:ZAU");
    if (!firm.isEmpty()) {
        fillAddress(partner, firm);
        filled = true;
    }
    if (partner[obprtn::nazev].isEmpty()) {
        const QString answer = askRegister("/cgi-bin/ares/darv_res.cgi", ico);
        if (!answer.isEmpty()) {
            fillAddress(partner, answer);
            filled = true;
        }
    }
    return filled;
}

bool fillFromFirmText(Record& partner, const QString& text) {
    const std::nullopt_t address = std::nullopt;
    const QList<TextLabel> labels{
        {"obchodní jméno:", 1036, obprtn::nazev},
        {"obchodní firma:", 1036, obprtn::nazev},
        {"ulice a číslo:", 1037, obprtn::ulice},
        {"obec:", 1046, obprtn::mesto},
        {"psč:", 17, obprtn::psc},
        {"ičo:", 16, obprtn::ico},
        {"ič:", 16, obprtn::ico},
        {"finanční úřad:", 7, obprtn::dic},
        {"sídlo:", 2045, address},
        {"sídlo (mapa):", 2038, address},
        {"adresa (mapa):", 2037, address},
        {"stát:", 1046, obprtn::stat},
    };
    const QString lower = text.toLower();
    bool filled = false;
    for (const TextLabel& label : labels) {
        const QString name = QString::fromUtf8(label.text);
        const qsizetype found = lower.indexOf(name);
        if (found < 0)
            continue;
        QString value = text.mid(found + name.size(), label.length);
        value = value.left(value.indexOf(QRegularExpression("[\r\n]"))).trimmed();
        if (label.field)
            partner.set(*label.field, value);
        else
            splitAddress(partner, value);
        filled = true;
    }
    return filled;
}

bool fillFirmData(Record& partner) {
    if (!partner[obprtn::ico].isEmpty())
        return fillFromBusinessRegister(partner);
    const QString text = clipboardText();
    return !text.isEmpty() && fillFromFirmText(partner, text);
}

} // namespace tavelorn
