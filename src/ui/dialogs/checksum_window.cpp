#include "ui/dialogs/checksum_window.h"

#include "platform/files/checksums.h"
#include "platform/files/files.h"
#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"

namespace tavelorn {

crcwin::crcwin(const QString& file, int kind) : cil_(file), crctyp_(kind == Crc32 ? Crc32 : Adler32) {
    setCaption("Výpočet CRC");
    setClosable(false);
    property("rescrcstr", rescrcstr_);
}

Layout crcwin::layout() {
    return Column{
        "Kontrolovaný soubor",
        Row{field("cil", cil_).readOnly().width(50), button("soubor", "...", [this] { browse(); })},
        field<OptionGroup>("crctyp", crctyp_).options({"Adler 32", "CRC 32"}).horizontal(),
        Buttons{button("kontrolovat", "Kontrolovat", [this] { compute(); }), closeButton()},
    };
}

void crcwin::browse() {
    cil_ = prompter().askPath({.title = "Kontrolovaný soubor", .path = cil_}).value_or(cil_);
}

void crcwin::compute() {
    if (isBlank(cil_)) {
        prompter().ask({.text = "Zadejte zdroj zálohy.", .title = "Chyba", .icon = MessageIcon::Stop});
        return;
    }
    const QByteArray content = readBytes(cil_);
    rescrcstr_ = QString::number(crctyp_ == Crc32 ? crc32Of(content) : adler32Of(content));
}

} // namespace tavelorn
