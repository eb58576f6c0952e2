// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmprocessing.h"

#include "fieldsupport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Shows the progress of an operation that shares its thread and records a request to cancel it.
// Each setter goes through load(), which shows the window once and lets it paint; later calls only
// change the widgets and leave the event loop to the operation. The Cancel button, the user's
// close box and Esc all reach CancelProcess, which raises the flag behind Cancelled() and emits
// cancelRequested without closing anything.
frmProcessing::frmProcessing(QWidget *parent)
    : QDialog(parent)
    , m_frame(new QGroupBox(u"Idle"_s, this))
    , m_document(new QLabel(m_frame))
    , m_status(new QLabel(m_frame))
    , m_cancel(new QPushButton(u"Cancel"_s, this))
{
    setObjectName(u"frmProcessing"_s);
    setWindowTitle(FieldSupport::applicationTitle());
    setModal(false);
    m_frame->setObjectName(u"cFrame_0"_s);
    m_document->setObjectName(u"cLabel_0"_s);
    m_status->setObjectName(u"cLabel_1"_s);
    m_cancel->setObjectName(u"cButton_0"_s);
    // 4200 twips are 4200 / 1440, about 2.92 inches, or 280 pixels at 96 dots per inch; short
    // texts cannot make the label narrower.
    m_document->setMinimumWidth(FieldSupport::twipsToPixels(4200, this));

    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addWidget(m_document);
    frameLayout->addWidget(m_status);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &frmProcessing::CancelProcess);
}

void frmProcessing::load()
{
    if (m_loaded)
        return;
    // Set before events are processed, because a handler run there may call a setter and come back
    // into load().
    m_loaded = true;
    show();
    // Painted before the work goes on; the user's input waits for the
    // operation's own yields.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmProcessing::setStatusMessage(const QString &text)
{
    load();
    m_status->setText(text);
}

void frmProcessing::setPage(int page)
{
    setStatusMessage(u"Page "_s + QString::number(page));
}

void frmProcessing::setDocument(const QString &text)
{
    load();
    if (m_document->text() != text)
        m_document->setText(text);
}

void frmProcessing::setProcess(const QString &text)
{
    load();
    if (m_frame->title() != text)
        m_frame->setTitle(text);
}

void frmProcessing::setDisableCancel(bool disable)
{
    load();
    m_cancel->setEnabled(!disable);
}

void frmProcessing::CancelProcess()
{
    // The flag goes up before the signal, so a slot that reads Cancelled() already sees true.
    m_cancelled = true;
    m_status->setText(u"Aborting... one moment please"_s);
    emit cancelRequested();
}

void frmProcessing::closeEvent(QCloseEvent *event)
{
    // The user's close box asks to cancel; a close from the program goes through.
    if (event->spontaneous()) {
        event->ignore();
        CancelProcess();
        return;
    }
    event->accept(); // not QDialog's, which would reject (cancel) first
}

// QDialog::reject is not called, as it would hide the window while the operation is still running.
void frmProcessing::reject()
{
    // Esc: the same as the close box.
    CancelProcess();
}
