#include "maintenance/archive/archiver.h"

#include "core/context/session.h"
#include "maintenance/archive/packing.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/files/work_folders.h"
#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"
#include "platform/values/clock.h"

namespace tavelorn {

komprese::komprese(const QString& source, const QString& targetFile, const QString&, int level)
    : data_(source.isEmpty() ? session().gpathf : source), level_(std::clamp(level, 0, 9)) {
    setCaption("Archivace dat");
    setModal(true);
    setClosable(false);
    showsSourceChoice_ = data_.isEmpty();
    if (targetFile.isEmpty()) {
        jmeno_ = archive::defaultName(Clock::today());
    } else {
        jmeno_ = fileNameOf(targetFile);
        cil_ = folderOf(targetFile);
    }
}

Layout komprese::layout() {
    const auto choose = [this](QString& into, const QString& title) {
        if (const auto chosen = prompter().askPath({FileRequest::Folder, title, into}))
            into = *chosen;
    };
    progress_ = &make<ProgressBar>().named("progress");
    return Column{
        Form{
            {"Zálohovat data", Row{field("zdroj", data_).readOnly().width(40),
                                   button("seldata", "...", [=, this] { choose(data_, "Zálohovat data"); })
                                       .visible(showsSourceChoice_)
                                       .enabled([this] { return !busy_; })}},
            {"Zálohu vytvořit do",
             Row{field("cil", cil_).readOnly().width(40),
                 button("seldir", "...", [=, this] { choose(cil_, "Zálohu vytvořit do"); }).enabled([this] {
                     return !busy_;
                 })}},
            {"Úroveň komprese", field<Spinner>("level", level_).range(0, 9).width(4)},
        },
        field("hlas", hlas_).readOnly().width(56),
        *progress_,
        Buttons{button("arch", "\\<Archivovat", [this] { arch(); }).enabled([this] { return !busy_; }),
                closeButton("konec", "\\<Zavřít").enabled([this] { return !busy_; })},
        label(zlibCredit).wrapped(),
    };
}

void komprese::status(const QString& text) {
    hlas_ = text;
    refresh();
    repaintNow();
}

bool komprese::arch() {
    if (data_.isEmpty()) {
        prompter().ask({.text = "Vyberte zálohovaná data.", .title = "Chyba", .icon = MessageIcon::Stop});
        return false;
    }
    busy_ = true;
    status("Probíhá archivace dat ...");
    archive::Placed placed = archive::Placed::Nothing;
    try {
        const WorkFolder work;
        const int fino = archive::firmNumberOf(data_);
        const QString arcsoubor = work.path() + "ARCHIV." + archive::extensionFor(fino);
        archive::pack(asFolder(data_), arcsoubor, level_,
                      {.listed = [this](int files) { progress_->maximum(files + 1); },
                       .status = [this](const QString& text) { status(text); },
                       .advanced = [this] { progress_->advance(); }});
        status("Probíhá ukládání dat ...");
        const QString target = asFolder(cil_);
        placed =
            archive::place(arcsoubor, target, jmeno_, archive::extensionFor(archive::firmNumberOf(data_)),
                           [&] { return diskSpaceAt(target); });
    } catch (...) {
        busy_ = false;
        close();
        throw;
    }
    busy_ = false;
    close();
    return placed != archive::Placed::Nothing;
}

} // namespace tavelorn
