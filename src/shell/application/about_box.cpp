/*
 * A modal window that shows the program's name, its version, the distributor and the start folder.
 */
#include "shell/application/about_box.h"

#include "platform/files/paths.h"
#include "platform/forms/forms.h"
#include "shell/application/mainappl.h"
#include "shell/start/version.h"
#include "ui/windows/captions.h"

namespace tavelorn {

oaplik00::oaplik00() {
    setCaption("Informace o aplikaci");
    setModal(true);
    // The frame gives no way to close the window, so layout() supplies the button that does.
    setClosable(false);
}

Layout oaplik00::layout() {
    return Column{
        label(INIT_HLAV).heading(),
        label("Verze : " + programVersion()).named("verze"),
        Row{"Distribuce zajišťuje :", "Verdasko s.r.o.", spacer()},
        separator(),
        label("Kořenový adresář systému").named("zdrcesta").bold().width(48),
        label(startFolder()).named("cesta"),
        Buttons{closeButton("konec", CB_KONEC)},
    };
}

} // namespace tavelorn
