/*
 * Turns a web shop customer into a partner row with a login. registerShopCustomer() runs the path:
 * it looks for the login among the unit's partners and, only when none has it, settles the name,
 * derives a free code, hashes a fresh password, inserts the row and mails the login. The name must
 * be set before the code is made and the code before the insert, since each step reads what an
 * earlier one filled in.
 */
#include "exchange/webshop/registration.h"

#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "handles/obprtn.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/values/error.h"
#include "platform/values/name.h"
#include "platform/values/text.h"

#include <QRandomGenerator>

#include <sodium.h>

namespace tavelorn {
namespace {

/// Czech and other accented letters as the plain letter of a partner code.
QString folded(const QString& name) {
    // Both cases map to the small letter and toUpper() at the end raises the whole text, so
    // "Žluťák" becomes "ZLUTAK". A letter missing from the table passes through with its accent.
    static const std::pair<const char16_t*, QChar> letters[] = {
        {u"áäÁÄ", u'a'}, {u"ěéëĚÉË", u'e'}, {u"íÍ", u'i'}, {u"óöÓÖ", u'o'}, {u"úůüÚŮÜ", u'u'},
        {u"ýÝ", u'y'},   {u"ćčĆČ", u'c'},   {u"ďĎ", u'd'}, {u"ĺľĹĽ", u'l'}, {u"ňŇńŃ", u'n'},
        {u"ŕřŔŘ", u'r'}, {u"śšŚŠ", u's'},   {u"ťŤ", u't'}, {u"źžŹŽ", u'z'},
    };
    QString text;
    for (QChar character : name) {
        for (const auto& [from, to] : letters) {
            if (QStringView(from).contains(character)) {
                character = to;
                break;
            }
        }
        text += character;
    }
    return text.toUpper();
}

/// A code is taken by one equal to it, and a shorter one by any that begins with it.
/// A numbered code shorter than the field is taken by any code that begins with it, so that ADA001 is not given
/// beside ADA0011; the name's own candidate is taken only by itself, so that Ada gets ADA beside ADAM.
bool isTaken(Cursor& partners, const QString& partnerUnit, const QString& code) {
    // Codes come here padded to ten, so the padding has to go before the length tells a short code
    // from a full one.
    const QString own = code.trimmed();
    return own.size() < 10 ? partners.seek(partnerUnit, Prefix{own}) : partners.seek(partnerUnit, own);
}

// Reads kod, email2 and the address fields from the row, so it is called once these are filled.
// Without a template, or with one that cannot be read, the built-in Czech text is used.
QString mailText(const Record& partner, const QString& password) {
    const QString templateFile = "POTVRREG.TXT";
    if (fileExists(templateFile)) {
        try {
            QString text = readText(templateFile);
            const std::pair<const char*, QString> places[] = {
                {"<<ID>>", partner[obprtn::email2]},       {"<<HESLO>>", password},
                {"<<JMENO>>", partner[obprtn::funkce]},    {"<<PRIJMENI>>", partner[obprtn::kontakt]},
                {"<<NAZEV>>", partner[obprtn::nazev]},     {"<<ULICE>>", partner[obprtn::ulice]},
                {"<<MESTO>>", partner[obprtn::mesto]},     {"<<PSC>>", partner[obprtn::psc]},
                {"<<PRNAZEV>>", partner[obprtn::prnazev]}, {"<<PRULICE>>", partner[obprtn::prulice]},
                {"<<PRMESTO>>", partner[obprtn::prmesto]}, {"<<PRPSC>>", partner[obprtn::prpsc]},
            };
            for (const auto& [place, value] : places)
                text.replace(place, value.trimmed());
            return text;
        } catch (const Error&) {
            // an unreadable template: the built-in text is sent
        }
    }
    return QStringList{"Děkujeme za zájem o nákup v našem obchodu.",
                       "Byl jste zaregistrován do systému nákupu.",
                       "Vaše ID pro přihlášení je: " + partner[obprtn::kod].trimmed(),
                       "Vaše heslo pro přihlášení je: " + password}
        .join("\r\n");
}

} // namespace

QString GENERUJKODOBPRTN(const QString& name, Cursor& partners, const QString& partnerUnit) {
    // "Novák, s.r.o." folds to "NOVAK, S.R.O." and loses its punctuation and spaces to give
    // "NOVAKSRO". If that is taken, the base "NOVAKS" is tried as NOVAKS001, NOVAKS002 and so on.
    QString text = folded(name);
    static const QString dropped = " .,+-*/%;";
    text.removeIf([](QChar c) { return dropped.contains(c); });
    const QString candidate = padded(text.left(10), 10);
    const QString base = text.left(6).trimmed();
    if (!partners.seek(partnerUnit, candidate))
        return candidate;
    // Six characters and three digits make at most nine, so a numbered code always fits the field
    // and is always checked as a prefix.
    for (int number = 1; number <= 999; ++number) {
        const QString code = padded(base + zeroPadded(number, 3), 10);
        if (!isTaken(partners, partnerUnit, code))
            return code;
    }
    // Ends only when a free code turns up; there is no failure result for the caller to handle.
    for (;;) {
        const QString code = padded(base + uniqueName(5).mid(1), 10);
        if (!isTaken(partners, partnerUnit, code))
            return code;
    }
}

QString hashShopPassword(const QString& password) {
    // libsodium must be initialised before hashing. Repeated calls are harmless: it returns 1 when
    // already initialised, and only a negative result is a failure.
    if (sodium_init() < 0)
        throw Error("Knihovnu pro šifrování hesel nelze spustit.");
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The algorithm is named rather than left to the library's default, so the stored form stays
    // Argon2id. A new salt is drawn at each call, so two hashes of one password differ and must be
    // verified, not compared as text.
    if (crypto_pwhash_str_alg(hash, bytes.constData(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error("Heslo nelze uložit: nedostatek paměti.");
    // The hash is ASCII text ended by a zero within the buffer, and the conversion stops there.
    return QString::fromLatin1(hash);
}

QString newShopPassword() {
    static const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString password;
    // bounded() excludes its limit, so with 62 characters the index runs from 0 to 61.
    for (int at = 0; at < 8; ++at)
        password += alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
    return password;
}

QString shopCustomerName(const Record& partner) {
    const QString firm = partner[obprtn::nazev].trimmed();
    return firm.isEmpty() ? partner[obprtn::kontakt].trimmed() + " " + partner[obprtn::funkce].trimmed()
                          : firm;
}

bool registerShopCustomer(Record& partner, Cursor& partners, const QString& partnerUnit) {
    const QString login = partner[obprtn::email].trimmed().toUpper();
    // The unit is padded to its full two characters so that unit "1" does not take in the partners
    // of unit "12".
    for (const Record& row : partners.startingWith(Prefix{padded(partnerUnit, 2)})) {
        if (row[obprtn::email2].trimmed() == login) {
            partner = row;
            return false;
        }
    }
    // With no firm given, the name becomes surname and first name; the code below is made from
    // this field.
    partner.set(obprtn::nazev, shopCustomerName(partner));
    partner.set({{obprtn::odberatel, true}, {obprtn::jednno, partnerUnit}});
    if (partner.has("OKODP"))
        partner.setValue("OKODP", QString("OBCHOD"));
    const QString code = GENERUJKODOBPRTN(partner[obprtn::nazev], partners, partnerUnit);
    partner.set({{obprtn::kod, code}, {obprtn::kontakt2, code}, {obprtn::email2, login}});
    QString password = newShopPassword();
    // The row gets only the hash; the plain password goes no further than the mail.
    partner.set(obprtn::funkce2, hashShopPassword(password));
    // Stored before the mail is sent, so a failed insert throws and no login goes out for a
    // customer who does not exist.
    partner = partners.insert(partner, WriteContext(Unit::current()));
    registry().call("TVOREMAIL", {mailText(partner, password), QString("Registrace uživatele"),
                                  partner[obprtn::email].trimmed(), QString(), 1, 1});
    password.fill(u' ');
    return true;
}

} // namespace tavelorn
