// Runs before the program's module: until the program has shown its first readings, any failure
// turns the start message of the page into a German explanation, so that a page that cannot
// start is never just grey. The message is in the page's HTML, so it shows even when no script
// runs at all; the program removes it once it has drawn. Plain old JavaScript, so that an old
// browser still gets this far.
(function () {
    'use strict';
    var message = document.getElementById('StartMessage');

    function fail(what, detail) {
        // After the start, the message is gone and errors are the program's own business.
        if (!message.isConnected || message.classList.contains('failed'))
            return;
        message.querySelector('.what').textContent = what;
        message.querySelector('.detail').textContent = detail ? '(' + detail + ')' : '';
        message.classList.add('failed');
    }

    function text(reason) {
        if (reason && reason.message)
            return String(reason.message);
        return reason === undefined || reason === null ? '' : String(reason);
    }

    // The module could not be compiled or instantiated: this browser cannot run it. The head's
    // script has made the module's settings already.
    var settings = window.Module || (window.Module = {});
    settings.onAbort = function (reason) {
        fail('Der Programmcode (WebAssembly) ließ sich in diesem Browser nicht laden.',
             text(reason));
    };
    window.addEventListener('error', function (event) {
        fail('Beim Start des Programms ist ein Fehler aufgetreten.', text(event.error || event.message));
    });
    window.addEventListener('unhandledrejection', function (event) {
        fail('Beim Start des Programms ist ein Fehler aufgetreten.', text(event.reason));
    });
})();
