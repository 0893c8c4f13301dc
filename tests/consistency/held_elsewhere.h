#pragma once

#include "core/context/unit.h"
#include "handles/sylusk.h"
#include "platform/values/document_number.h"
#include "support/child_process.h"

#include <optional>

namespace tavelorn {

/// EVA at another workstation, who has a document open for editing until she lets it go.
class HeldElsewhere {
public:
    explicit HeldElsewhere(const DocumentNumber& document) {
        Cursor users = openTable(sylusk::table, "jmeno");
        users.seek("_SPRAVCE", 1);
        users.insert(Record(users.record())
                         .set({{sylusk::jmeno, "EVA"}, {sylusk::uzjmeno, "EVA"}, {sylusk::nrrec, 0}}));
        eva_.emplace("other_workstation", QStringList{"EVA"});
        eva_->readLine();
        opened_ = eva_->ask("open " + document.text());
    }
    ~HeldElsewhere() { letGo(); }
    HeldElsewhere(const HeldElsewhere&) = delete;
    HeldElsewhere& operator=(const HeldElsewhere&) = delete;

    /// What she was told when she opened it: "editing" once she holds it.
    const QString& opened() const { return opened_; }
    void letGo() {
        if (!eva_)
            return;
        eva_->ask("leave");
        eva_->wait();
        eva_.reset();
    }

private:
    std::optional<ChildProcess> eva_;
    QString opened_;
};

} // namespace tavelorn
