#include "FfVideoItem.h"
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

// An extension is one part of a name: a profile whose extension holds a
// separator or ".." would put the output in another folder, so its entries
// cannot be converted, and the reason names the profile.
TEST(ProfileValues, AnExtensionHoldingAPathIsRefusedWithTheProfilesName)
{
    const struct
    {
        const char* ext;
        bool refused;
    } cases[] = {
        {".mp4", false},    {".tar.gz", false}, {"/../../escaped.mp4", true},
        {"../x.mp4", true}, {".m/p4", true},    {"..mp4", true},
    };
    int id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ext);
        TestCatalogue catalogue;
        TestCatalogue::Spec spec;
        spec.name = "Escaping";
        spec.ext = c.ext;
        spec.id = id++;
        const QModelIndex profile = catalogue.add(spec);
        TestVideoModel model{&catalogue};
        FfVideoItem* e = makeEntry(&model, "/src/clip.mov", profile);
        ASSERT_TRUE(model.appendItems({e}));
        QString why;
        EXPECT_EQ(e->isConvertExecutable(why), !c.refused) << why.toStdString();
        if (c.refused)
            EXPECT_EQ(why,
                      QString("The profile \"Escaping\" gives the file extension \"%1\", which is not one "
                              "part of a file name. Please choose another profile.")
                          .arg(c.ext));
    }
}
