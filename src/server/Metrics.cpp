/*
 * Gathers request counts, latencies and store failures in memory and writes them out as Prometheus
 * text, all under one mutex. Observe puts a latency in at most one bucket, and Render does the
 * adding up that the format's cumulative buckets need. The connection figures are not kept here;
 * Render's caller passes them in.
 */
#include "server/Metrics.h"

#include <fmt/format.h>

namespace fm::server {

void Metrics::Observe(const std::string& route, int status, double seconds) {
    std::lock_guard lock(mutex_);
    ++requests_[{route, status}];
    Histogram& h = latency_[route];
    // 0.003 s passes over 0.001 and 0.0025 and lands in the 0.005 bucket. A time above the last
    // bound, 5, lands in none and shows only in count and sum.
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
        if (seconds <= kBuckets[i]) {
            ++h.counts[i];
            break;
        }
    }
    ++h.count;
    h.sum += seconds;
}

void Metrics::CountStoreError() {
    std::lock_guard lock(mutex_);
    ++storeErrors_;
}

std::string Metrics::Render(int openConnections, long long refusedConnections) const {
    std::lock_guard lock(mutex_);
    std::string out;
    out += "# HELP floatmere_requests_total Requests answered, by route and status.\n";
    out += "# TYPE floatmere_requests_total counter\n";
    for (const auto& [key, count] : requests_)
        out += fmt::format("floatmere_requests_total{{route=\"{}\",status=\"{}\"}} {}\n", key.first, key.second, count);
    out += "# HELP floatmere_request_duration_seconds Time from a request read whole to its answer, by route.\n";
    out += "# TYPE floatmere_request_duration_seconds histogram\n";
    for (const auto& [route, h] : latency_) {
        // Counts of 2, 0 and 1 in the first three buckets are written as 2, 2 and 3.
        long long cumulative = 0;
        for (std::size_t i = 0; i < kBuckets.size(); ++i) {
            cumulative += h.counts[i];
            out += fmt::format("floatmere_request_duration_seconds_bucket{{route=\"{}\",le=\"{}\"}} {}\n", route,
                               kBuckets[i], cumulative);
        }
        // Taken from h.count, not from the running sum, so times over 5 s are included and the
        // line agrees with _count.
        out += fmt::format("floatmere_request_duration_seconds_bucket{{route=\"{}\",le=\"+Inf\"}} {}\n", route, h.count);
        out += fmt::format("floatmere_request_duration_seconds_sum{{route=\"{}\"}} {}\n", route, h.sum);
        out += fmt::format("floatmere_request_duration_seconds_count{{route=\"{}\"}} {}\n", route, h.count);
    }
    out += "# HELP floatmere_store_errors_total Requests the store failed (answered 503).\n";
    out += "# TYPE floatmere_store_errors_total counter\n";
    out += fmt::format("floatmere_store_errors_total {}\n", storeErrors_);
    out += "# HELP floatmere_connections_open Client connections open now.\n";
    out += "# TYPE floatmere_connections_open gauge\n";
    out += fmt::format("floatmere_connections_open {}\n", openConnections);
    out += "# HELP floatmere_connections_refused_total Connections closed at once: over the cap per address or in all.\n";
    out += "# TYPE floatmere_connections_refused_total counter\n";
    out += fmt::format("floatmere_connections_refused_total {}\n", refusedConnections);
    return out;
}

}  // namespace fm::server
