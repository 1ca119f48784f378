#pragma once
// The mail inventory kept on the device, as the mail web functions' answers update it.
#include <string>

#include "kit/core/seams/Seam.h"

namespace Orl::AzureAPI {

class ILocalMailbox : public Dask::Core::SeamImplementation {
public:
    // Marks the mail deleted in the local mail inventory.
    virtual void DeleteLocalMail(const std::string& mailId) = 0;
};

}  // namespace Orl::AzureAPI
