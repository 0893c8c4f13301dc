#include "shell/login/password_box.h"

#include "core/access/secrets.h"
#include "platform/forms/controls/fields.h"
#include "platform/forms/keys.h"

namespace tavelorn {

TextBox& passwordBox(const QString& name, QString& text, std::function<void()> confirm) {
    return field(name, text)
        .length(passwordWidth)
        .upper()
        .hidden()
        .width(24)
        .keys([confirm](QKeyCombination key) {
            const bool confirming = isKey(key, "ENTER") || isKey(key, "TAB");
            if (confirming)
                confirm();
            return confirming;
        });
}

} // namespace tavelorn
