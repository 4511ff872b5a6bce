// Inlined into the hosted index.html: lets the service worker keep the page for use offline.
// Opened from disk there is no worker to register; where registering fails (a private window,
// storage turned off) the page works as before, only not offline.
if (/^https?:$/.test(location.protocol) && 'serviceWorker' in navigator) {
  addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  });
}
