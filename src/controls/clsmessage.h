// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class QWidget;
class frmMessage;

// Puts a short text on the screen in a message window of its own: set the
// text and the placement, then Action to a non-zero value to show the window
// (laid out around the text) and to 0 to hide it. Sizes and positions are in
// twips. The window goes with the object.
class clsMessage
{
public:
    // Placements for CENTER.
    static constexpr int CenterOnParent = 1; // on the screen without a parent
    static constexpr int CenterOnScreen = 2;
    static constexpr int TopLeft = 3; // any other value: at Left and Top

    clsMessage();
    ~clsMessage();
    clsMessage(const clsMessage &) = delete;
    clsMessage &operator=(const clsMessage &) = delete;

    void setAction(int action);
    int Action() const { return m_action; }
    void setParent(QWidget *window);
    QWidget *Parent() const;
    void setBorder(bool border) { m_border = border; }
    bool Border() const { return m_border; }
    // Kept only: the window's caption is the application title.
    void setCaption(const QString &caption) { m_caption = caption; }
    QString Caption() const { return m_caption; }
    void setText(const QString &text) { m_text = text; }
    QString Text() const { return m_text; }
    // Kept only: the window is sized around its text.
    void setWidth(int width) { m_width = width; }
    int width() const { return m_width; }
    void setHeight(int height) { m_height = height; }
    int height() const { return m_height; }
    void setTop(int top) { m_top = top; }
    int Top() const { return m_top; }
    void setLeft(int left) { m_left = left; }
    int Left() const { return m_left; }
    void setCENTER(int center) { m_center = center; }
    int CENTER() const { return m_center; }
    void setTopMost(bool topMost) { m_topMost = topMost; }
    bool TopMost() const { return m_topMost; }

    frmMessage *messageWindow() const { return m_window.get(); }

private:
    void layOut();
    void place();

    bool m_border = true;
    int m_width = 1500;
    int m_height = 500;
    int m_top = 0;
    int m_left = 0;
    int m_action = 0;
    QString m_text;
    int m_center = CenterOnParent;
    bool m_topMost = true;
    QString m_caption;
    QPointer<QWidget> m_parent;
    std::unique_ptr<frmMessage> m_window;
};
