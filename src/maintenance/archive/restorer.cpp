/*
 * Runs a restore behind a small modal window. layout() builds the controls and sets progress_,
 * which arch() relies on, so the layout must exist before a restore starts. arch() gets one whole
 * archive file from joinedArchive(), has unpack() restore it into the target folder, and reports
 * what was left out through tellOfGaps().
 */
#include "maintenance/archive/restorer.h"

#include "maintenance/archive/archiver.h"
#include "maintenance/archive/unpacking.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/files/work_folders.h"
#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"

namespace tavelorn {

dekomprese::dekomprese(const QString& archive, const QString& target)
    : cil_(archive), cildir_(target.isEmpty() ? "DOCDATA\\" : asFolder(target)) {
    setCaption("Obnova archívu");
    setModal(true);
}

Layout dekomprese::layout() {
    const auto choose = [this] {
        // A cancelled dialog leaves the archive chosen before.
        if (const auto chosen = prompter().askPath({FileRequest::Open, "Obnovit zálohu", cil_}))
            cil_ = *chosen;
    };
    progress_ = &make<ProgressBar>().named("progress");
    return Column{
        Form{{"Obnovit zálohu", Row{field("cil", cil_).readOnly().width(40),
                                    button("seldir", "...", choose).enabled([this] { return !busy_; })}}},
        field("hlas", hlas_).readOnly().width(56),
        *progress_,
        Buttons{button("arch", "\\<Obnovit", [this] { arch(); }).enabled([this] { return !busy_; }),
                closeButton("konec", "\\<Zavřít").enabled([this] { return !busy_; })},
        label(zlibCredit).wrapped(),
    };
}

void dekomprese::status(const QString& text) {
    hlas_ = text;
    refresh();
    repaintNow();
}

std::optional<archive::Reading> dekomprese::arch() {
    if (cil_.isEmpty()) {
        prompter().ask({.text = "Zadejte zdroj zálohy.", .title = "Chyba", .icon = MessageIcon::Stop});
        return std::nullopt;
    }
    // The buttons are enabled only while this is false, so a second restore or a close cannot be
    // started from them during the run.
    busy_ = true;
    status("Probíhá obnova dat ...");
    try {
        const WorkFolder work;
        // Nothing comes back when the user gives up on a missing volume: the restore is skipped
        // without a further message and the window closes.
        if (const std::optional<QString> joined = archive::joinedArchive(cil_, work.path())) {
            progress_->maximum(Decimal(fileSize(*joined)));
            qint64 reached = 0;
            restored_ = archive::unpack(
                *joined, cildir_, work.path(),
                {.entry = [this](const QString& name) { status("Probíhá obnova " + cildir_ + name); },
                 .done =
                     [&](qint64 position) {
                         // The bar takes increments while unpack() reports absolute positions:
                         // reports of 1000 and then 2500 advance it by 1000 and by 1500.
                         progress_->advance(Decimal(position - reached));
                         reached = position;
                     }});
            archive::tellOfGaps(*restored_, cil_, cildir_);
        }
    } catch (const archive::RefusedArchive& refusal) {
        prompter().ask({.text = "Zálohu " + cil_ + " nelze obnovit. " + refusal.message(),
                        .title = "Obnova archívu",
                        .icon = MessageIcon::Stop});
    } catch (...) {
        // Errors other than a refusal are not told of here: the window is released and closed
        // first, and the caller gets the exception.
        busy_ = false;
        close();
        throw;
    }
    busy_ = false;
    close();
    return restored_;
}

} // namespace tavelorn
