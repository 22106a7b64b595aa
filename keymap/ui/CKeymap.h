// The key map editor form: the controller picture with one box per controller
// input, the sniper-mode box, the two columns of mouse settings, the send
// button and the instruction pictures. It owns the key map it shows and keeps
// the boxes in step with it; the key map logic itself lives in the core.
#pragma once

#include "keymap/KeyMap.h"
#include "keymap/ui/CaptureTarget.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvat {
class KeyTable;
class Prompter;
} // namespace zorvat
class CZorvatkey15Doc;

class CKeymap : public QWidget, public zorvat::CaptureTarget {
    Q_OBJECT
public:
    // `table` (the main window's key table) and `prompter` outlive the form.
    CKeymap(const zorvat::KeyTable& table, zorvat::Prompter& prompter, QWidget* parent = nullptr);
    ~CKeymap() override;

    // The document this form is the view of (set by the document template).
    void SetDocument(CZorvatkey15Doc* document) { m_document = document; }
    CZorvatkey15Doc* GetDocument() const { return m_document; }

    zorvat::KeyMap& Map() { return m_keyMap; }
    const zorvat::KeyMap& Map() const { return m_keyMap; }
    const zorvat::KeyTable& Table() const { return m_table; }
    zorvat::Prompter& Prompter() const { return m_prompter; }

    // A slot box (1000..1021) or a mouse-setting box (1022..1039); null for other ids.
    QLineEdit* Box(int boxId) const;
    QPushButton* SendButton() const { return m_sendButton; }

    // The 18 mouse-setting box texts in exchange order (group 1, then group 2).
    std::array<std::string, zorvat::kMouseValueCount> MouseBoxTexts() const;

    // --- the key map and its boxes --------------------------------------------
    // Slot refresh: slots and device bytes in line with the key table, then the
    // slot boxes show their rows' names.
    void RefreshSlots();
    // towardsModel false: the 18 boxes show the model's values ("%d").
    // towardsModel true: the boxes' values move into the model with their range
    // checks; on a failure its message is shown and the failing box gets the
    // focus with its text selected. Returns false on a failure.
    bool UpdateData(bool towardsModel);
    // The form's initial update: the model's mouse values into their boxes.
    void OnInitialUpdate();

    // --- files ----------------------------------------------------------------
    // Reads a .km file into the key map (slots when the file has a slot list, the
    // 18 mouse values). False with `error` set when the file exists but cannot
    // be read; the key map is then unchanged.
    bool ReadKeyMapFile(const QString& path, QString* error = nullptr);
    // Binds the form to `path` and shows the file's key map.
    bool LoadKeyMapFile(const QString& path, QString* error = nullptr);
    // Shows the file's key map and leaves the form bound to no file.
    bool ReloadKeyMapFile(const QString& path, QString* error = nullptr);
    // Runs the exchange towards the model (and goes on whatever it gives), then
    // writes the key map into FilePath. False with `error` set when the file
    // could not be written.
    bool WriteKeyMapFile(QString* error = nullptr);

    // Commands 32773, 32774, 32777. Save and Save As return true only when the
    // key map was written.
    bool OnKeymapSave();
    bool OnKeymapSaveAs();
    void OnKeymapLoad();
    // Button 1468 "发送到设备".
    void OnSendToDevice();

    // True when the key map or a mouse box differs from what was last opened,
    // loaded or saved.
    bool IsModified() const;
    // What the window holds now counts as saved.
    void MarkClean();

    // --- key capture ----------------------------------------------------------
    int FocusedSlotBoxId() const override;
    void AssignKeyCode(std::int32_t keyCode, int slotBoxId) override;
    void ShowReservedKeyMessage() override;

    // The bound path as Qt text.
    QString FilePath() const;
    void SetFilePath(const QString& path);

    static QStringList SaveFilters();
    static QStringList SaveAsFilters();
    static QStringList LoadFilters();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct CleanState {
        std::array<std::int32_t, zorvat::kSlotCount> Slots{};
        std::array<std::string, zorvat::kMouseValueCount> Texts;
        bool operator==(const CleanState&) const = default;
    };

    void BuildControls();
    void SetSlotText(int slot, const QString& text);
    bool SaveThroughDialog(const QStringList& filters);
    bool WriteAndReport();
    QString DocumentTitle() const;
    void SetDocumentTitle(const QString& title);
    CleanState CurrentState() const;
    static CleanState StateOf(const zorvat::KeyMap& map);

    const zorvat::KeyTable& m_table;
    zorvat::Prompter& m_prompter;
    CZorvatkey15Doc* m_document = nullptr;
    zorvat::KeyMap m_keyMap;
    CleanState m_clean;
    QPixmap m_controller;
    std::array<QLineEdit*, zorvat::kSlotCount> m_slotBoxes{};
    std::array<QLineEdit*, zorvat::kMouseValueCount> m_mouseBoxes{}; // exchange order
    QPushButton* m_sendButton = nullptr;
};
