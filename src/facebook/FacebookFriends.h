#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The social network's Graph API records for friends and game requests, with the
// API's field names.
struct User {
    std::string name;
    std::string id;
};

struct FacebookFriends {
    std::vector<User> data;
};

struct FacebookApplication {
    std::string id, name, category, link;
};

struct AppRequest {
    FacebookApplication application;
    std::string created_time;
    std::string data;  // "ask", "give", or nothing
    User from;
    User to;
    std::string id;
    std::string message;
};

struct AppRequests {
    std::vector<AppRequest> data;
};

// The game's grouping of one friend's requests by what they carry.
struct AppRequestsAskGet {
    std::vector<AppRequest> asks, gives, empty;
};

namespace facebookfriends {

// The most friends a list shows: an answer may be as long as the network likes.
inline constexpr std::size_t kMostFriends = 200;

// A user id as the Graph API gives them (digits); anything else is never put into
// a request's path.
bool usableUserId(const std::string& id);

// The friends of a Graph answer ("data": [{"name", "id"}...]): at most kMostFriends,
// each with a usable id; names are kept as sent. Not a document, or no list: none.
FacebookFriends parseFriends(const std::string& rawResult);

}  // namespace facebookfriends
