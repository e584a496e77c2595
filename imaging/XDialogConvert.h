#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// A folder whose subfolders are still to be read into a tree, and how many
// levels below it to read.
struct XTreeLevel {
    QTreeWidgetItem* item;
    QString path;
    int levels;
};

// Converts the selected image files of one folder into another format in
// another folder. The folder trees start at "/", the home folder and the
// mounted volumes and are read lazily, two levels at a time; the dialog stays
// open after a batch and lists every file's outcome.
class XDialogConvert : public QDialog {
public:
    // The input format index that lists every readable type.
    static constexpr int32_t kAllSupportedFormats = 18;

    explicit XDialogConvert(QWidget* parent = nullptr);

    // "&Convert": converts every selected input file; the dialog stays open.
    void accept() override;
    // "E&xit" also stops a running batch after its current file.
    void reject() override;

    QString m_strInputFolder;
    QString m_strOutputFolder;
    std::vector<XTreeLevel> m_levels;
    int32_t m_bStop = 0;
    int32_t m_nFullHeight = 0;
    int32_t m_nShortHeight = 0;
    int32_t m_nInputType = kAllSupportedFormats;
    int32_t m_nOutputType = 0;
    int32_t m_bDetails = 1;

private:
    struct Side {
        QTreeWidget* tree;
        QListWidget* files;
        QString* folder;
    };

    void fillTree(QTreeWidget* tree);
    void readLevels();
    void onItemExpanded(const Side& side, QTreeWidgetItem* item);
    void onFolderSelected(const Side& side, QTreeWidgetItem* item);
    void fillInputList();
    void fillOutputList();
    void updateInputCounts();
    void updateOutputCount();
    void applyDetails();
    void convertSelected();
    void convertFile(const QString& inputFolder, const QString& name, const QString& outputFolder, int outputIndex);
    void addResult(const QString& from, const QString& to, const QString& status);

    Side m_input;
    Side m_output;
    QComboBox* m_inputFormats;
    QComboBox* m_outputFormats;
    QLabel* m_inputCounts;
    QLabel* m_outputCount;
    QTreeWidget* m_results;
    QPushButton* m_convert;
    QPushButton* m_stop;
    QPushButton* m_details;
    bool m_bConverting = false;
};
