#include "documents/fields/header/insolvency.h"

#include "core/context/settings.h"
#include "core/messages.h"
#include "platform/files/files.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

/// The register's host; an installation may name another (with a port, for a copy of the service).
QString registerHost() {
    const QString set = installationSetting("ISIRHOST").trimmed();
    return set.isEmpty() ? "isir.justice.cz" : set;
}

const QString requestFile = "irej.dat", answerFile = "IREJ.TXT";
const QString countMarker = "POČET NALEZENÝCH DLUŽNÍKŮ", stateLabel = "stav řízení:", rowEnd = "</tr>";

/// The text up to the end of its table row, with the "<" that begins it, cleaned; all of it when the row
/// does not end.
QString cellText(const QString& text) {
    const qsizetype end = text.indexOf(rowEnd, 0, Qt::CaseInsensitive);
    return CISTIHTML((end < 0 ? text : text.left(end + 1)).toLower());
}

} // namespace

QString CISTIHTML(const QString& text) {
    QString kept;
    bool inMarkup = false;
    for (const QChar character : text) {
        if (character == u'<')
            inMarkup = true;
        else if (character == u'>')
            inMarkup = false;
        else if (!inMarkup && character.unicode() >= 32)
            kept += character;
    }
    return kept.trimmed();
}

QString insolvencyRequest(const QString& ico) {
    const QString query =
        "?&nazev_osoby=&jmeno_osoby=&ic=" + ico.trimmed() +
        "&datum_narozeni=&rc=&mesto=&cislo_senatu=&bc_vec=&rocnik=&id_osoby_puvodce=&druh_stav_konkursu="
        "&datum_stav_od=&datum_stav_do=&aktualnost=AKTUALNI_I_UKONCENA&druh_kod_udalost=&datum_akce_od="
        "&datum_akce_do=&nazev_osoby_f=&nazev_osoby_spravce=&rowsAtOnce=50&"
        "spis_znacky_datum=&spis_znacky_obdobi=14DNI";
    const QStringList lines{
        "GET https://" + registerHost() + "/isir/ueu/vysledek_lustrace.do" + query + " HTTP/1.1",
        "Host: " + registerHost(),
        "Content-Type: text/xml; charset=windows-1250",
        "Content-Length: 0",
    };
    return lines.join("\r\n") + "\r\n\r\n";
}

std::optional<InsolvencyFinding> readInsolvencyAnswer(const QString& answer) {
    const qsizetype counted = answer.indexOf(countMarker);
    if (counted < 0)
        return std::nullopt;
    const QString rest = answer.mid(counted + countMarker.size());
    const QString count = cellText(rest);
    if (count == u"0")
        return std::nullopt;
    const qsizetype stated = rest.indexOf(stateLabel, 0, Qt::CaseInsensitive);
    if (stated < 0)
        return std::nullopt;
    return InsolvencyFinding{count, cellText(rest.mid(stated + stateLabel.size()))};
}

void VALIREJSTR(const QString& ico) {
    const WebProxy proxy = webProxy();
    // An answer left by an earlier check must not speak for this one, should the exchange fail.
    if (fileExists(answerFile))
        removeFile(answerFile);
    writeText(requestFile, insolvencyRequest(ico));
    const auto tidy = qScopeGuard([] {
        if (fileExists(requestFile))
            removeFile(requestFile);
    });
    bool exchanged = false;
    {
        // The proxy's login goes to the client in memory, so that no file holds the password.
        const Scope lent{{"proxyautorizace", Value(proxy.authorization)}};
        const bool direct = proxy.host.isEmpty();
        exchanged =
            registry()
                .call("XMLCLNT", {direct ? registerHost() : proxy.host, proxy.port > 0 ? proxy.port : 443,
                                  requestFile.toUpper(), answerFile})
                .logical();
    }
    // A failed exchange, or a page without the count, must not pass for a partner who is no debtor.
    const QString answer = exchanged && fileExists(answerFile) ? readText(answerFile) : QString();
    if (!answer.contains(countMarker)) {
        Chyba("VEREJREJ", 1);
        return;
    }
    const std::optional<InsolvencyFinding> found = readInsolvencyAnswer(answer);
    if (!found)
        return;
    prompter().ask({.text = "Pozor!\nPro toto IČ byl nalezen " + found->count +
                            " záznam(y) v insolvenčním rejstříku\nStav 1. je " + found->state,
                    .title = "Informace",
                    .icon = MessageIcon::Information});
}

} // namespace tavelorn
