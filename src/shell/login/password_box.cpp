#include "shell/login/password_box.h"

#include "core/access/secrets.h"
#include "platform/forms/controls/fields.h"
#include "platform/forms/keys.h"

namespace tavelorn {

TextBox& passwordBox(const QString& name, QString& text, std::function<void()> confirm) {
    TextBox& box = field(name, text).length(passwordWidth).upper().hidden().width(24);
    // The key comes before the box has made the typed text its value. A text that cannot become it, being
    // too long, would leave the value before it, mostly empty, and that would be confirmed in its place.
    return box.keys([&box, confirm](QKeyCombination key) {
        const bool confirming = isKey(key, "ENTER") || isKey(key, "TAB");
        if (confirming && box.validate())
            confirm();
        return confirming;
    });
}

} // namespace tavelorn
