#pragma once
// The server's figures for GET /metrics, in Prometheus's text format: requests by route and status,
// their latency as histograms by route, store failures, and the connections open and refused.
#include <array>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace fm::server {

class Metrics {
public:
    void Observe(const std::string& route, int status, double seconds);
    void CountStoreError();
    std::string Render(int openConnections, long long refusedConnections) const;

    static constexpr std::array<double, 12> kBuckets = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                        0.1,   0.25,   0.5,   1,    2.5,   5};

private:
    struct Histogram {
        std::array<long long, kBuckets.size()> counts{};  // per bucket, not cumulative
        long long count = 0;
        double sum = 0;
    };

    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, long long> requests_;
    std::map<std::string, Histogram> latency_;
    long long storeErrors_ = 0;
};

}  // namespace fm::server
