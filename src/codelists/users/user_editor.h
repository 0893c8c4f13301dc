#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The editor of a user, and the way to their rights.
class sylued : public baseedit {
public:
    explicit sylued(const EditorCall& call);

    /// The open one. Throws Error when there is none.
    static sylued& current();

    /// The save hook: checks the names and the template, and settles the state, the password and the level.
    bool Savelusk();
    /// The name that the user's rights are stored under. A new name takes them over only when it is saved.
    QString rightsHolder() const;

    void ulozdokl() override;

    /// Which rights the user's lists show: those whose module, unit and location begin so.
    QString lmodul, ljednno, llevel;

private:
    Layout fields() override;
    Layout loginGroup();
    Layout contactGroup();
    Layout folderGroup();
    Layout certificateGroup();
    Layout pickListMark();
    Layout actions() override;

    void initform() override;
    bool checkRow() override;
    void ulozakce() override;
    bool isModified() const override;

    bool isNameFree();
    bool isRenamed() const;
    Items templateChoices() const;
    void openRights();

    QString lheslo_, lpfxpw_; // the password boxes
};

} // namespace tavelorn
