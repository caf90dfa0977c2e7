/*
 * Puts the selected vehicle's preview bitmap, and its chosen variation's overlay, into the consist
 * picture, takes the last insert back, empties the picture and scrolls it inside its band. The
 * library previews must be loaded first: insert reads picPreview and picVAR as they stand, with
 * mPreviewShown and mOverlayShown telling whether each load worked. The vehicle count, the special
 * vehicles and mLastWidth are shared between insert and undo, and each insert sets the width the
 * next undo removes.
 */
#include "main/ConsistRules.h"
#include "main/frmBrenvik.h"
#include "platform/widgets/PictureBox.h"
#include <QCheckBox>
#include <QLabel>

void frmBrenvik::cmdAdd_Click()
{
    // Checked before anything changes: the vehicle's record is needed further down.
    const VehicleRecord *vehicle = g.vehicle(g.gSelVehicle);
    if (!vehicle)
        return;
    // A box whose load failed still shows the previous picture: that is not this vehicle.
    const bool withOverlay = mCurVar > 0 && mVarExists[size_t(mCurVar)] == QLatin1String("Y");
    // The overlay's load status counts only when an overlay will be drawn; the null entry stands
    // for none and is skipped.
    for (const platform::Status *shown : {&mPreviewShown, withOverlay ? &mOverlayShown : nullptr}) {
        if (shown && !*shown) {
            tell(m_prompts, shown->message(QStringLiteral("insert")));
            return;
        }
    }
    const int vehicleWidth = picPreview->Width();
    const int vehicleHeight = picPreview->Height();
    // planInsert only decides whether the vehicle fits, where it goes and the sizes afterwards;
    // nothing has changed yet, so a refusal needs no undoing.
    const consist::InsertPlan plan = consist::planInsert({g.gConsistCount, picConsist->Width(), g.gSpecialCount},
                                                         vehicleWidth, consist::specialKind(*vehicle).has_value());
    if (plan.refusal) {
        tell(m_prompts, *plan.refusal);
        return;
    }

    // The picture is sized first: when there is no memory for it, nothing else has changed.
    const int oldWidth = picConsist->Width();
    const int oldHeight = picConsist->Height();
    picConsist->surface().setSize(plan.after.width, vehicleHeight);
    // Reading the size back is how a failed allocation shows: a size that did not take is put back
    // to the old one.
    if (picConsist->Width() != plan.after.width || picConsist->Height() != vehicleHeight) {
        picConsist->surface().setSize(oldWidth, oldHeight);
        platform::tell(m_prompts, QStringLiteral("There is not enough memory to make the consist %1 x %2 pixels.")
                                      .arg(plan.after.width)
                                      .arg(vehicleHeight));
        return;
    }

    // The count and specials are committed only once the picture has grown, so every early return
    // leaves them as they were.
    g.gConsistCount = plan.after.count;
    consist::recordSpecials(g.gSpecials, g.gSpecialCount, plan, *vehicle);
    const int x = plan.x;

    if (chkInherit->isChecked())
        g.gInherited = *vehicle;

    platform::Surface &train = picConsist->surface();
    BitBlt(train, x, 0, vehicleWidth, vehicleHeight, picPreview->surface());
    QRect changed(x, 0, vehicleWidth, vehicleHeight);

    if (withOverlay) {
        const QString &slotName = mVarName[size_t(mCurVar)];
        const QChar side = slotName.isEmpty() ? QChar() : slotName.front();
        // The side is the first character of the variation's name; with no place returned the
        // overlay is skipped, but the variation is still reset.
        if (const std::optional<QPoint> at =
                consist::overlayPlace(side, x, vehicleWidth, picVAR->Width(), picVAR->Height())) {
            BitBlt(train, at->x(), at->y(), picVAR->Width(), picVAR->Height(), picVAR->surface());
            changed |= QRect(*at, QSize(picVAR->Width(), picVAR->Height()));
        }
        // The same vehicle can go in again, plain or with another variation.
        mCurVar = 0;
        lblVAR->setText(QStringLiteral("Variation: ") + mVarName[0]);
        picVAR->hide();
    }

    // Only the new vehicle is repainted, however long the train is.
    train.Refresh(changed & QRect(0, 0, train.Width(), train.Height()));
    mLastWidth = plan.lastWidth;
}

void frmBrenvik::cmdUndo_Click()
{
    const consist::UndoResult undone = consist::undoInsert(picConsist->Width(), mLastWidth);
    picConsist->setWidth(undone.width);
    // Zeroed so a second Undo does not take the same width back again.
    mLastWidth = 0;
    // Specials recorded beyond the new width went with the removed part.
    consist::dropSpecialsFrom(g.gSpecials, g.gSpecialCount, undone.width);
    if (undone.clear) {
        picConsist->Cls();
        picConsist->Refresh();
    }
}

void frmBrenvik::cmdReset_Click()
{
    picConsist->setWidth(0);
    picConsist->Cls();
    picConsist->Refresh();
    g.gConsistCount = 0;
    // Unlike emptyConsistArea, this also clears the inherited vehicle's path but leaves the scroll
    // position.
    g.gInherited.Path.clear();
}

void frmBrenvik::emptyConsistArea()
{
    picConsist->setWidth(0);
    picConsist->Cls();
    picConsist->setLeft(0);
    picConsist->Refresh();
    g.gConsistCount = 0;
}

void frmBrenvik::cmdLBegin_Click()
{
    picConsist->setLeft(0);
}

void frmBrenvik::cmdLeft_Click()
{
    // A larger Left moves the picture right, bringing its left part into view.
    picConsist->setLeft(picConsist->Left() + 10);
}

void frmBrenvik::cmdRight_Click()
{
    picConsist->setLeft(picConsist->Left() - 10);
}

void frmBrenvik::cmdRBegin_Click()
{
    // With a train wider than the band, Left goes negative so the train's right end meets the
    // band's right edge: a 600-pixel band and a 1000-pixel train give -400.
    picConsist->setLeft(consist::kBandWidth - picConsist->Width());
}
