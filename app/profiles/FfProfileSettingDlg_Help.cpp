/*
 * Supplies the explanatory text for each setting widget of the dialog. helpText compares the given
 * object with the form's widgets one after another and returns the translated text of the first
 * match, or an empty string when nothing matches. The split-screen button has no text of its own:
 * it borrows the one of the layout button that is checked at that moment, so its answer changes
 * with the state of the form. The function changes nothing and may be called at any time once the
 * form's widgets exist.
 */
#include "FfProfileSettingDlg.h"

#include "ui_FfProfileSettingDlg.h"

// The object is compared by address and not dereferenced, so a widget of any type may be passed
// in. To give a new widget a text, add a comparison before the final return; without one the
// widget falls through to the empty string.
QString FfProfileSettingDlg::helpText(QObject* watched) const
{
    const Ui_FfProfileSettingDlg* ui = m_ui;
    // Example: with radioTopBottom checked, the loop passes over the first three buttons and calls
    // helpText again with the fourth, which returns the Top and Bottom text. The recursion is one
    // level deep, because none of the four layout buttons is radio3DSplitScreen itself.
    if (watched == ui->radio3DSplitScreen) {
        for (QObject* layout :
             {static_cast<QObject*>(ui->radio3DSideHalf), static_cast<QObject*>(ui->radio3DSide),
              static_cast<QObject*>(ui->radioTopBottomHalf), static_cast<QObject*>(ui->radioTopBottom)}) {
            // The cast back is valid because the list holds nothing but the four radio buttons
            // named above. Anything added to the list must be a QRadioButton as well.
            if (static_cast<QRadioButton*>(layout)->isChecked())
                return helpText(layout);
        }
        // No layout is checked, so there is nothing to describe. Returning here also skips the
        // comparisons below, none of which mentions the split-screen button.
        return QString();
    }
    // The English literal is the key under which Qt looks up the translation. Rewording a text,
    // even by one character, makes it appear in English until the translation files are updated.
    if (watched == ui->cmbVideoCodecs)
        return tr("The \"Encoder\" stands for Video Codec, convert media files to the selected format.");
    // The compiler joins the adjacent literals into one string before tr sees it. The line breaks
    // in the source are therefore free to move, but the blank at the end of each piece is needed
    // to keep the words apart.
    if (watched == ui->cmbResolutions)
        return tr(
            "The \"Resolution\" means the video size in Width(pixels)*Height(pixels).  You can choose a "
            "similar size for your playback device screen resolution.");
    if (watched == ui->cmbOutputAspectRatio)
        return tr(
            "The \"Aspect Ratio\" means width to height ratio according to the screen aspect of the "
            "playback device. The supported input formats like 4:3, 16:9 or 1.33:1, 1.77:1.Note: For the "
            "characteristic of certain encoder itself, the setting may not be applied.");
    if (watched == ui->cmbFrameRates)
        return tr(
            "Set how many frames should be displayed per second (FPS). Higher frame rate increases the "
            "smoothness when played back, and usually 25--30 frame per second can provide you with a very "
            "good viewing experience.");
    if (watched == ui->cmbVideoBitrates)
        return tr(
            "The \"Video Bitrate\" refers to either a constant number of bits used to Encode each second "
            "of video, or the average number per second (in kbit/s). The Video Bitrate is bigger, the image "
            "quality is better.");
    if (watched == ui->cmbZoomMode)
        return tr(
            "The \"Zoom Mode\" can deal with the blank edge when the aspect ratio of the original and the "
            "output is different.");
    if (watched == ui->cmbAudioCodecs)
        return tr("The \"Encoder\" stands for Audio Codec, convert media files to the selected format.");
    if (watched == ui->cmbSampleRates)
        return tr(
            "The \"Sample Rate\" refers to the sampling Frequency of an analog to digital conversion (or "
            "analog capture). Sample Rate is measured in samples per second, where 1 Sample per second is "
            "equivalent to a sampling frequency of 1Hz. The higher Sample Rate, the better aural effect.");
    if (watched == ui->cmbChannels)
        return tr(
            "In this setting, you can select the number of channals including 1(Mono), 2(Stereo) and "
            "5.1.Note: Your selected audio track input has the same channels when using 5.1 channels or "
            "higher audio output.");
    if (watched == ui->cmbAudioBitrates)
        return tr(
            "The \"Audio Bitrate\" refers to either a constant number of bits used to Encode each second "
            "of audio, or the average number per second (in kbit/s). The Audio Bitrate is bigger, the sound "
            "quality is better.");
    if (watched == ui->cmbProfile)
        return tr("Select the output format from the \"Profile\" list.");
    if (watched == ui->chk3DEnable)
        return tr("Check this option to turn on 3D settings. Uncheck to turn off 3D settings.");
    // The mode button and its colour list share one text, since the list only refines that mode.
    if (watched == ui->radio3DAnaglyph || watched == ui->cmb3DAnaglyph)
        return tr(
            "Anaglyph images are used to provide a stereoscopic 3D effect, when viewed with glasses where "
            "the two lenses are different (usually chromatically opposite) colors, such as red and cyan. "
            "Images are made up of two color layers, superimposed, but offset with respect to each other to "
            "produce a depth effect. To view Anaglyph 3D video, all you need is a pair of archetypical 3D "
            "glasses. No special hardware or software needed.");
    // In the half layouts both eyes share one normal frame: at a width of 1920 pixels each eye
    // gets 960. The text for radio3DSide below describes an entire frame per eye instead, so the
    // two must not be swapped.
    if (watched == ui->radio3DSideHalf)
        return tr(
            "Side-by-Side(Half-Width) 3D video consists of two halves on the left and right, with the "
            "entire frame for the left eye scaled down horizontally to fit the left-half of the frame, and "
            "the entire frame for the right eye scaled down horizontally to fit the right side of the frame. "
            "More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV "
            "and a pair of assorted glasses.");
    if (watched == ui->radio3DSide)
        return tr(
            "Side-by-Side 3D video consists of the entire frame on the left and right, with the left eye "
            "horizontally to fit the left side of the frame, and the right eye horizontally to fit the right "
            "side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, "
            "including a 3D PC or 3D TV and a pair of assorted glasses.");
    if (watched == ui->radioTopBottomHalf)
        return tr(
            "Top and Bottom(Half-Height) 3D video consists of two halves on the top and bottom, with the "
            "entire frame for the left eye scaled down vertically to fit the top-half of the frame, and the "
            "entire frame for the right eye scaled down vertically to fit the bottom side of the frame. More "
            "specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and "
            "a pair of assorted glasses.");
    if (watched == ui->radioTopBottom)
        return tr(
            "Top and Bottom 3D video consists of the entire frame on the top and bottom, with the left eye "
            "vertically to fit the top side of the frame, and the right eye vertically to fit the bottom "
            "side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, "
            "including a 3D PC or 3D TV and a pair of assorted glasses.");
    // The slider and the spin box show the same depth value, so either one leads to the same text.
    if (watched == ui->slider3DDepth || watched == ui->spin3DDepth)
        return tr(
            "Adjust 3D Depth to achieve the perfect visual effect and comfort level. The more 3D Depth, the "
            "stronger space sense but the lower comfort level.");
    if (watched == ui->chk3DSwitchLR)
        return tr("Change the viewed frame of left and right eyes to adjust the output effect. Checking this "
                  "option and unchecking, you can get the opposite space sense.");
    // Reached for any object without a text, which lets a caller pass whatever it is watching and
    // test the result for emptiness.
    return QString();
}
