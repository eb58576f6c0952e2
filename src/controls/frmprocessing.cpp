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

frmProcessing::frmProcessing(QWidget *parent)
    : QDialog(parent)
    , m_frame(new QGroupBox(QStringLiteral("Idle"), this))
    , m_document(new QLabel(m_frame))
    , m_status(new QLabel(m_frame))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmProcessing"));
    setWindowTitle(FieldSupport::applicationTitle());
    setModal(false);
    m_frame->setObjectName(QStringLiteral("cFrame_0"));
    m_document->setObjectName(QStringLiteral("cLabel_0"));
    m_status->setObjectName(QStringLiteral("cLabel_1"));
    m_cancel->setObjectName(QStringLiteral("cButton_0"));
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
    setStatusMessage(QStringLiteral("Page ") + QString::number(page));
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
    m_cancelled = true;
    m_status->setText(QStringLiteral("Aborting... one moment please"));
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

void frmProcessing::reject()
{
    // Esc: the same as the close box.
    CancelProcess();
}
