/*
 * Binds names to the classes of the editors and toolbars, so that they can be opened by a string.
 * A name must stay as its callers spell it, since the compiler does not check it against the
 * class.
 */
#include "codelists/definitions/module.h"

#include "codelists/definitions/list_toolbars.h"
#include "codelists/definitions/menu_editor.h"
#include "codelists/definitions/message_editor.h"
#include "codelists/definitions/property_editors.h"
#include "codelists/definitions/right_editors.h"
#include "codelists/definitions/view_editors.h"

namespace tavelorn {

void registerDefinitions(Registry& names) {
    registerEditor<syehed>(names, "syehed");
    registerEditor<sypped>(names, "sypped");
    registerEditor<sypred>(names, "sypred");
    registerEditor<sypsed>(names, "sypsed");

    registerEditor<syfded>(names, "syfded");
    registerEditor<syfped>(names, "syfped");
    registerEditor<syfned>(names, "syfned");
    registerEditor<syfled>(names, "syfled");
    registerEditor<syfseted>(names, "syfseted");

    registerEditor<syproped>(names, "syproped");
    registerEditor<sypvaled>(names, "sypvaled");

    // The toolbars take no EditorCall, so they are registered as plain windows.
    names.window<cisltool>("cisltool");
    names.window<vybrtool>("vybrtool");
}

} // namespace tavelorn
