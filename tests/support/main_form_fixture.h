#pragma once

#include <QImage>
#include <QObject>
#include <QTest>
#include <array>

#include "platform/compiled_pictures.h"
#include "platform/tapplication.h"
#include "ui/merivo_card_finder.h"
#include "ui_merivo_card_finder.h"

// Creates the main window as the program does, and takes it down again.
inline MerivoCardFinder::TMerivoCardFinderMainForm* CreateMainForm() {
    platform::Application->CreateForm(MerivoCardFinder::MerivoCardFinderMainForm);
    return MerivoCardFinder::MerivoCardFinderMainForm;
}

inline void DestroyMainForm() {
    delete MerivoCardFinder::MerivoCardFinderMainForm;
    MerivoCardFinder::MerivoCardFinderMainForm = nullptr;
}

// What slot k should hold once face `face` is drawn into a fresh placeholder picture.
inline QImage ExpectedSlotPicture(const MerivoCardFinder::TMerivoCardFinderMainForm& form,
                                  int face) {
    QImage expected = platform::ReadPicture(u"placeholder");
    form.ui->ImageList1->GetBitmap(face, expected);
    return expected;
}

// The strip's seven card slots, left to right.
inline std::array<platform::TImage*, 7> CardSlots(
    const MerivoCardFinder::TMerivoCardFinderMainForm& form) {
    return {form.ui->Image1, form.ui->Image2, form.ui->Image3, form.ui->Image4,
            form.ui->Image5, form.ui->Image6, form.ui->Image7};
}

// The faces the strip shows, read back by comparing each slot with every face.
inline QString ShownFaces(const MerivoCardFinder::TMerivoCardFinderMainForm& form) {
    QString faces;
    for (const platform::TImage* slot : CardSlots(form)) {
        QChar shown = u'?';
        for (int face = 0; face < 7; ++face) {
            if (slot->Picture() == ExpectedSlotPicture(form, face)) {
                shown = QChar(u'0' + face);
            }
        }
        faces += shown;
    }
    return faces;
}

// A test case of its own for every test function: the main window, created as the program
// creates it and shown on screen, then taken down again.
class ShownMainFormTest : public QObject {
    Q_OBJECT

protected:
    MerivoCardFinder::TMerivoCardFinderMainForm* form_ = nullptr;

protected slots:
    void init() {
        form_ = CreateMainForm();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_));
    }
    void cleanup() { DestroyMainForm(); }
};
