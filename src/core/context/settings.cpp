#include "core/context/settings.h"

#include "core/access/rights.h"
#include "platform/files/files.h"
#include "platform/values/code_page.h"

#include <algorithm>

namespace tavelorn {
namespace {

qsizetype nthIndexOf(const QString& text, const QString& tag, int n) {
    qsizetype at = -1;
    do
        at = text.indexOf(tag, at + 1, Qt::CaseInsensitive);
    while (at >= 0 && --n > 0);
    return at;
}

} // namespace

QString VRATXMLPOLE(const QString& text, const QString& name, int n) {
    const QString opening = "<" + name.trimmed() + ">";
    const qsizetype opened = nthIndexOf(text, opening, n);
    const qsizetype closed = nthIndexOf(text, "</" + name.trimmed() + ">", n);
    if (opened < 0 || closed < opened)
        return {};
    const qsizetype begin = opened + opening.size();
    return text.mid(begin, closed - begin);
}

QString readSetting(const QString& file, const QString& key) {
    return fileExists(file) ? VRATXMLPOLE(readText(file), key) : QString();
}

QString installationSetting(const QString& key) {
    return readSetting("tavelorn.ini", key);
}

QString installationMark() {
    const QString mark = installationSetting("INSTALACE").trimmed().toUpper();
    const bool isMark = mark.size() == 2 && std::ranges::all_of(mark, [](QChar c) {
                            return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
                        });
    return isMark ? mark : QString();
}

WebProxy webProxy() {
    const QString name = IsprisText("PROXY", {"SY"}).trimmed();
    if (name.isEmpty() || !fileExists(name + ".ini"))
        return {};
    const QString settings = readText(name + ".ini").left(2048);
    WebProxy proxy{
        VRATXMLPOLE(settings, "PROXYIP").trimmed(), VRATXMLPOLE(settings, "PROXYPORT").toInt(), {}};
    const QString login = VRATXMLPOLE(settings, "PROXYUSR"), password = VRATXMLPOLE(settings, "PROXYPWD");
    if (!login.isEmpty() && !password.isEmpty())
        proxy.authorization =
            "Proxy-Authorization: Basic " + encode(login + u':' + password).toBase64() + "\r\n";
    return proxy;
}

} // namespace tavelorn
