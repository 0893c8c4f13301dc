#pragma once

#include "codelists/users/user_rights.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class Tree;

/// A user's rights as a tree of module, right, unit and location, with the value that applies and who gives
/// it.
class syprisdet : public detform {
public:
    /// For the modules whose codes begin with `modules`.
    syprisdet(const QString& user, const QString& modules);

private:
    Layout layout() override;
    bool init() override;

    QString nodeFor(const RightKey& key);
    void showValue(const RightKey& key);
    void takeSelection();
    void takeValue();
    QString state() const;
    Tree& seznam() const;

    UserRights rights_;
    QString modules_;
    std::map<QString, RightKey> places_; // by the keys of their nodes; a module's node has none
    std::optional<RightKey> selected_;
    QString hodnota_;
};

} // namespace tavelorn
