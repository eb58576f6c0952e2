// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

class QWidget;

// A phrase glossary that inserts phrases into the focused text control. The
// program attaches none; the session object only remembers the focused
// control for one.
class PhraseGlossaryServer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~PhraseGlossaryServer() override;

    // From now on phrases go into that control.
    virtual void SetTargetControl(QWidget *control) = 0;
    // The glossary closes its windows.
    virtual void CloseGlossary() = 0;

Q_SIGNALS:
    // The glossary is going away.
    void Terminate();
};
