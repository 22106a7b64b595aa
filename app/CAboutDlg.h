// The About box "关于 Zorvat 3.0": the application icon, version, credits,
// copyright and trademark lines, and "确定".
#pragma once

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    static QString VersionLine();
};
