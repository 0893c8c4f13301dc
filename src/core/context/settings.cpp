/*
 * Reads and writes settings kept as tagged text, where a key's value stands between its opening
 * and closing tags. readSetting() and storeSetting() do the file work, and the calls for
 * tavelorn.ini only supply its name. Nothing is cached, so a changed file shows at the next read.
 */
#include "core/context/settings.h"

#include "core/access/rights.h"
#include "core/access/secrets.h"
#include "platform/files/files.h"
#include "platform/forms/prompter.h"
#include "platform/values/code_page.h"
#include "platform/values/tagged_text.h"

#include <algorithm>

namespace tavelorn {

QString VRATXMLPOLE(const QString& text, const QString& name, int n) {
    return taggedText(text, name, n);
}

QString readSetting(const QString& file, const QString& key) {
    return fileExists(file) ? VRATXMLPOLE(readText(file), key) : QString();
}

QString installationSetting(const QString& key) {
    return readSetting("tavelorn.ini", key);
}

void storeInstallationSetting(const QString& key, const QString& value) {
    storeSetting("tavelorn.ini", key, value);
}

void storeSetting(const QString& file, const QString& key, const QString& value) {
    // A missing file counts as empty text, so the key then becomes its whole content.
    const QString text = fileExists(file) ? readText(file) : QString();
    const std::optional<QString> settings = withTaggedText(text, key, value);
    if (!settings)
        throw Error("Nastavení " + key + " nelze zapsat do souboru " + file +
                    ", protože by se z něj nepřečetlo tak, jak je zadáno: značky <" + key + "> a </" + key +
                    "> v souboru netvoří dvojici, nebo hodnota obsahuje </" + key +
                    ">. Opravte soubor v textovém editoru.");
    // Reached only when the new text exists; a refused value has thrown above and leaves the file
    // as it was.
    writeText(file, *settings);
}

QString installationMark() {
    const QString mark = installationSetting("INSTALACE").trimmed().toUpper();
    // " a1 " passes as "A1", while "A", "ABC" and "Č1" all give an empty mark.
    const bool isMark = mark.size() == 2 && std::ranges::all_of(mark, [](QChar c) {
                            return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
                        });
    return isMark ? mark : QString();
}

WebProxy webProxy() {
    const QString name = IsprisText("PROXY", {"SY"}).trimmed();
    if (name.isEmpty() || !fileExists(name + ".ini"))
        return {};
    // Host, port and login are looked for in the first 2048 characters only.
    const QString settings = readText(name + ".ini").left(2048);
    // A port that is missing or not a number becomes 0 through toInt().
    WebProxy proxy{
        VRATXMLPOLE(settings, "PROXYIP").trimmed(), VRATXMLPOLE(settings, "PROXYPORT").toInt(), {}};
    const QString login = VRATXMLPOLE(settings, "PROXYUSR");
    // As the administrator wrote it, it is sealed in its place when first read.
    const QString password = VRATXMLPOLE(settings, "PROXYPWD").isEmpty()
                                 ? QString()
                                 : settingSecret(name + ".ini", "PROXYPWD", EarlierSetting::Sealed);
    // A login without a password, or the reverse, leaves the authorization empty.
    if (!login.isEmpty() && !password.isEmpty())
        proxy.authorization =
            "Proxy-Authorization: Basic " + encode(login + u':' + password).toBase64() + "\r\n";
    return proxy;
}

bool encryptionRequired(const QString& key) {
    // " a " counts as required; "N", any other text and a missing key do not.
    return installationSetting(key).trimmed().toUpper() == u"A";
}

void askEncryptionRequired(const QString& key, const QString& explanation, const QString& title) {
    const bool required = encryptionRequired(key);
    // The default button matches the present state, so accepting it changes nothing.
    const Answer answer = prompter().ask(
        {.text =
             explanation + "\n\nNyní: " + (required ? "šifrování se vyžaduje." : "šifrování se nevyžaduje."),
         .title = title,
         .icon = MessageIcon::Question,
         .buttons = {Answer::Yes, Answer::No, Answer::Cancel},
         .defaultButton = required ? Answer::Yes : Answer::No});
    if (answer == Answer::Yes || answer == Answer::No)
        storeInstallationSetting(key, answer == Answer::Yes ? "A" : "N");
}

} // namespace tavelorn
