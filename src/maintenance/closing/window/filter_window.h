#pragma once

#include "maintenance/closing/checklist.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class ListBox;

/// The rows of the closing checklist under one or two prefixes, to be marked for the carry-over or not. A
/// locked row is shown but cannot be chosen. Nothing is written until "Ulož".
class uzavfiltr : public detform {
public:
    uzavfiltr(const ClosingChecklist& checklist, QString typfiltru, QString typfiltru1 = {});

    struct Entry {
        QString key;
        bool marked;
        bool locked;
    };
    const std::vector<Entry>& pole() const { return pole_; }

private:
    Layout layout() override;
    bool init() override;

    void toggle(int index);
    void save();
    void markRange(bool mark);
    void apply();
    void showList();

    const ClosingChecklist& checklist_;
    QString typfiltru_, typfiltru1_;
    std::vector<Entry> pole_;
    bool oznac_ = true;
    QString jedn_, lokace_;
    ListBox* list_ = nullptr;
};

} // namespace tavelorn
