// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/noteeditor.h"
#include "soap/setupnoteeditor.h"
#include "soap/soapnoteeditors.h"

#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <memory>

// What the SOAP note window holds around its editors: tool-bar buttons
// "cToolBarButton_0" to "_4", the tabs cTab with TocCurrent, TocPrevious and
// TocNarrative (set up as the window sets them up), the focus timer, and the
// editors' event handling with each tracker driving Save (0) and Undo
// changes (4).
class NoteEditorWindow : public QWidget
{
public:
    NoteEditorWindow()
    {
        setObjectName(QStringLiteral("frmPatientSOAPNotes"));
        auto *layout = new QVBoxLayout(this);
        auto *toolBar = new QHBoxLayout;
        for (int index = 0; index < 5; ++index) {
            auto *button = new QToolButton(this);
            button->setObjectName(QStringLiteral("cToolBarButton_") + QString::number(index));
            toolBar->addWidget(button);
        }
        layout->addLayout(toolBar);
        tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("cTab"));
        const std::array<const char16_t *, 3> names { u"TocCurrent", u"TocPrevious",
            u"TocNarrative" };
        const std::array<const char16_t *, 3> captions { u"&New", u"&Prior", u"Na&rratives" };
        for (int pane = 0; pane < 3; ++pane) {
            editors[pane] = new NoteEditor;
            editors[pane]->setObjectName(QString::fromUtf16(names[pane]));
            SetupNoteEditor(*editors[pane]);
            tabs->addTab(editors[pane], QString::fromUtf16(captions[pane]));
        }
        layout->addWidget(tabs);
        timer.setInterval(300);
        timer.setSingleShot(true);
        resize(900, 600);

        SoapNoteEditors::Parts parts;
        parts.window = this;
        parts.tabs = tabs;
        parts.editors = editors;
        parts.focusTimer = &timer;
        noteEditors = std::make_unique<SoapNoteEditors>(parts);
        for (int pane = 0; pane < 3; ++pane) {
            noteEditors->tracker(pane).ToolBar(0, 4);
            noteEditors->tracker(pane).setDirty(false);
        }
    }

    QWidget *button(int index) const
    {
        return findChild<QWidget *>(QStringLiteral("cToolBarButton_") + QString::number(index));
    }

    QTabWidget *tabs = nullptr;
    std::array<NoteEditor *, 3> editors {};
    QTimer timer;
    std::unique_ptr<SoapNoteEditors> noteEditors;
};
