#pragma once

#include <QString>

class QWidget;

// The product's pages as the window bases' Help entries open them: only web
// addresses (and mail for Contact) through the shared link opener, so an
// empty or foreign address from a product or affiliate file opens nothing.
namespace ProductLinks {

bool openHomePage();
bool openProductPage();
bool openPackagePage();
bool openOnlineHelp();
bool openSupportPage();
bool openContactMail();
// The local manual, a file under the resources folder.
bool openLocalFile(const QString& path);
// The local manual from a Help entry: where nothing can show it, a box over
// owner says so and names the file.
bool openManual(QWidget* owner, const QString& path);

} // namespace ProductLinks
