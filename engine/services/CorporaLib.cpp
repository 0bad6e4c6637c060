#include "quillora/CorporaLib.h"

#include <algorithm>

void CCorporaLib::Resort() {
    const auto bySort = [](const _Corpora& a, const _Corpora& b) { return a.sort < b.sort; };
    std::stable_sort(remoteList.begin(), remoteList.end(), bySort);
    std::stable_sort(localList.begin(), localList.end(), bySort);
}
