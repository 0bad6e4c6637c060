#pragma once

#include <httplib.h>

#include "service/ServiceContext.h"

namespace quillora::service {

// A route handler of the shape (context, request, response) as the server calls it.
template <typename Handler>
httplib::Server::Handler WithContext(ServiceContext& context, Handler handler) {
    return [&context, handler](const httplib::Request& request, httplib::Response& response) {
        handler(context, request, response);
    };
}

// Sign-in, roles, profile, sign-out and the update check.
void AddAccountRoutes(httplib::Server& server, ServiceContext& context);
// Language detection and translation.
void AddTranslationRoutes(httplib::Server& server, ServiceContext& context);
// Term libraries and translation memories: list, create, export, add pair.
void AddCorpusRoutes(httplib::Server& server, ServiceContext& context);

}  // namespace quillora::service
