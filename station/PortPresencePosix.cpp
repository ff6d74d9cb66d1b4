#include <sys/stat.h>

#include "PortPresence.h"

// A name without a folder is one of /dev; a link that points nowhere (an adapter
// pulled out of a by-path socket) is absent.
bool PortPresent(const std::string& port)
{
    const std::string path = port.find('/') == std::string::npos ? "/dev/" + port : port;
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

const char* SlotExample()
{
    return "A=/dev/serial/by-path/…";
}
