/*
 * Seals and opens contact passwords under one fixed place name, refusing one that is too long
 * before sealing, and reads a text that is not sealed as an earlier form.
 */
#include "partners/contact_password.h"

#include "core/access/secrets.h"
#include "platform/values/error.h"

namespace tavelorn {
namespace {

const QString place = "OBKONT.HESLO";

} // namespace

QString sealPassword(const QString& password) {
    if (password.size() > longestContactPassword)
        throw Error(QString("Heslo smí mít nejvýše %1 znaků.").arg(longestContactPassword));
    return sealSecret(password, place);
}

QString unsealPassword(const QString& stored) {
    return isSealed(stored) ? openSecret(stored, place) : earlierSealed(stored);
}

} // namespace tavelorn
