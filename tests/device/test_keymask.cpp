#include <gtest/gtest.h>

#include "KeyMask.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(KeyMask, KeyOfEveryAddressCommandIsMaskedAndNothingElse)
{
    const struct {
        std::string Text, Masked;
    } cases[] = {
        {"AT+DSCADDR@iot.example.com,1883,dev01,k3y,20\r\n", "AT+DSCADDR@iot.example.com,1883,dev01,***,20\r\n"},
        // An empty key is masked too: the mask does not tell whether a key is set.
        {"AT+DSCADDR@h,1,d,,20\r\n", "AT+DSCADDR@h,1,d,***,20\r\n"},
        {"AT+DSCADDR@h,1,d,\xC3\xDC\xD4\xBF,20\r\n", "AT+DSCADDR@h,1,d,***,20\r\n"},  // a GBK key
        // An echo, then the answer; two commands in one text.
        {"AT+DSCADDR@h,1,d,s1,20\r\nOK\r\nAT+DSCADDR@h,1,d,s2,20\r\n", "AT+DSCADDR@h,1,d,***,20\r\nOK\r\nAT+DSCADDR@h,1,d,***,20\r\n"},
        // The head found after a false start that shares its beginning.
        {"AT+DSAT+DSCADDR@h,1,d,s,20", "AT+DSAT+DSCADDR@h,1,d,***,20"},
        // A key that is the text's end.
        {"AT+DSCADDR@h,1,d,secret", "AT+DSCADDR@h,1,d,***"},
        // Not the key: other commands, a line that ends before the fourth field.
        {"AT+DTUID@k3y\r\n", "AT+DTUID@k3y\r\n"},
        {"AT+DSCADDR@h,1\r\n,k3y,x,y\r\n", "AT+DSCADDR@h,1\r\n,k3y,x,y\r\n"},
        {"at+dscaddr@h,1,d,k,20", "at+dscaddr@h,1,d,k,20"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskKey(c.Text), c.Masked) << c.Text;
}

TEST(KeyMask, KeySplitOverPiecesIsMaskedInEachOnce)
{
    const struct {
        Pieces In, Out;
    } cases[] = {
        {{"AT+DSC", "ADDR@h,1,d,se", "cr", "et,20\r\n"}, {"AT+DSC", "ADDR@h,1,d,***", "***", "***,20\r\n"}},
        // The piece ends right after the key: the comma that follows adds no second mask.
        {{"AT+DSCADDR@h,1,d,key", ",20\r\n"}, {"AT+DSCADDR@h,1,d,***", ",20\r\n"}},
        // The piece ends right before the key, which is empty.
        {{"AT+DSCADDR@h,1,d,", ",20\r\n"}, {"AT+DSCADDR@h,1,d,", "***,20\r\n"}},
        {{"AT+DSCADDR@h,1,d,", "k", ",20\r\nAT+DTUID@d\r\n"}, {"AT+DSCADDR@h,1,d,", "***", ",20\r\nAT+DTUID@d\r\n"}},
    };
    for (const auto& c : cases) {
        KeyFinder finder;
        Pieces out;
        for (const std::string& piece : c.In)
            out.push_back(MaskRanges(piece, finder.Feed(piece)));
        EXPECT_EQ(out, c.Out) << c.In[0] << c.In[1];
    }
}

} // namespace
