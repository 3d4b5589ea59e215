<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>vorquel</name>
    <message>
        <source>Hai dimenticato di scrivere il prodotto guadagno-banda GBW dell&apos;amplificatore in Hz</source>
        <translation>You forgot to enter the amplifier&apos;s gain-bandwidth product GBW in Hz</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per il prodotto guadagno-banda GBW in Hz. Puoi scrivere soltanto numeri razionali positivi con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1E6 , 2.5E5</source>
        <translation>Data entry error for the gain-bandwidth product GBW in Hz. You can only enter positive rational numbers with the point as decimal separator, also in exponential form. E.g.: 1E6 , 2.5E5</translation>
    </message>
    <message>
        <source>Il prodotto guadagno-banda GBW non può essere 0!</source>
        <translation>The gain-bandwidth product GBW cannot be 0!</translation>
    </message>
    <message>
        <source>Il prodotto guadagno-banda GBW deve essere positivo!</source>
        <translation>The gain-bandwidth product GBW must be positive!</translation>
    </message>
    <message>
        <source>Per la netlist di ngspice il prodotto guadagno-banda GBW deve essere tra 1 Hz e 1E12 Hz.</source>
        <translation>For the ngspice netlist the gain-bandwidth product GBW must be between 1 Hz and 1E12 Hz.</translation>
    </message>
    <message>
        <source>Hai dimenticato di scrivere il guadagno ad anello aperto A0 dell&apos;amplificatore</source>
        <translation>You forgot to enter the amplifier&apos;s open-loop gain A0</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per il guadagno ad anello aperto A0. Puoi scrivere soltanto numeri razionali positivi con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1E6 , 2.5E5</source>
        <translation>Data entry error for the open-loop gain A0. You can only enter positive rational numbers with the point as decimal separator, also in exponential form. E.g.: 1E6 , 2.5E5</translation>
    </message>
    <message>
        <source>Il guadagno ad anello aperto A0 non può essere 0!</source>
        <translation>The open-loop gain A0 cannot be 0!</translation>
    </message>
    <message>
        <source>Il guadagno ad anello aperto A0 deve essere positivo!</source>
        <translation>The open-loop gain A0 must be positive!</translation>
    </message>
    <message>
        <source>Attenzione: il circuito oscilla; i valori mostrati non descrivono un filtro</source>
        <translation>Warning: the circuit oscillates; the values shown do not describe a filter</translation>
    </message>
    <message>
        <source>Attenzione: con K = %1 ≥ 4 il circuito oscilla; i valori mostrati non descrivono un filtro</source>
        <translation>Warning: with K = %1 ≥ 4 the circuit oscillates; the values shown do not describe a filter</translation>
    </message>
    <message>
        <source>La frequenza di centro banda non può essere 0!</source>
        <translation>The centre frequency cannot be 0!</translation>
    </message>
    <message>
        <source>La larghezza di banda B non può essere 0!</source>
        <translation>The bandwidth B cannot be 0!</translation>
    </message>
    <message>
        <source>La resistenza R non può essere 0!</source>
        <translation>The resistance R cannot be 0!</translation>
    </message>
    <message>
        <source>La frequenza per cui vuoi calcolare modulo e fase non può essere 0!</source>
        <translation>The frequency at which to calculate magnitude and phase cannot be 0!</translation>
    </message>
    <message>
        <source>La capacità C non può essere 0!</source>
        <translation>The capacitance C cannot be 0!</translation>
    </message>
    <message>
        <source>La resistenza RA non può essere 0!</source>
        <translation>The resistance RA cannot be 0!</translation>
    </message>
    <message>
        <source>Errore di inserimento dati, deve essere: B &lt; 2.12 fo!</source>
        <translation>Data entry error, it must be: B &lt; 2.12 fo!</translation>
    </message>
    <message>
        <source>Per fo ≤ 0.5 Hz non c&apos;è un valore di R da suggerire</source>
        <translation>For fo ≤ 0.5 Hz there is no value of R to suggest</translation>
    </message>
    <message>
        <source>Hai dimenticato di scrivere il valore di RA in ohm!!</source>
        <translation>You forgot to enter the value of RA in ohms!!</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per il valore di RA. Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3</source>
        <translation>Data entry error for the value of RA. You can only enter rational numbers with the point as decimal separator, also in exponential form. E.g.: 1.23 , 1E-5 , 5E3</translation>
    </message>
    <message>
        <source>Hai dimenticato di scrivere la frequenza di centro banda fo in Hz</source>
        <translation>You forgot to enter the centre frequency fo in Hz</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la frequenza di centro banda fo. Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3</source>
        <translation>Data entry error for the centre frequency fo. You can only enter rational numbers with the point as decimal separator, also in exponential form. E.g.: 1.23 , 1E-5 , 5E3</translation>
    </message>
    <message>
        <source>Hai dimenticato di scrivere la larghezza di banda B!!</source>
        <translation>You forgot to enter the bandwidth B!!</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la larghezza di banda B. Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3</source>
        <translation>Data entry error for the bandwidth B. You can only enter rational numbers with the point as decimal separator, also in exponential form. E.g.: 1.23 , 1E-5 , 5E3</translation>
    </message>
    <message>
        <source>Hai dimenticato di scrivere il valore della resistenza R!!</source>
        <translation>You forgot to enter the value of the resistance R!!</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la resistenza R. Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3</source>
        <translation>Data entry error for the resistance R. You can only enter rational numbers with the point as decimal separator, also in exponential form. E.g.: 1.23 , 1E-5 , 5E3</translation>
    </message>
    <message>
        <source>Hai dimenticato di scrivere la frequenza per cui vuoi calcolare modulo e fase</source>
        <translation>You forgot to enter the frequency at which to calculate magnitude and phase</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la frequenza per cui vuoi calcolare modulo e fase. Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3</source>
        <translation>Data entry error for the frequency at which to calculate magnitude and phase. You can only enter rational numbers with the point as decimal separator, also in exponential form. E.g.: 1.23 , 1E-5 , 5E3</translation>
    </message>
    <message>
        <source>Hai dimenticato di scrivere il valore della capacità in Farad</source>
        <translation>You forgot to enter the value of the capacitance in farads</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per il valore della capacità in Farad. Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3</source>
        <translation>Data entry error for the value of the capacitance in farads. You can only enter rational numbers with the point as decimal separator, also in exponential form. E.g.: 1.23 , 1E-5 , 5E3</translation>
    </message>
    <message>
        <source>Hai dimenticato di scrivere il valore della resistenza RA in ohm</source>
        <translation>You forgot to enter the value of the resistance RA in ohms</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per il valore della resistenza RA in ohm. Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3</source>
        <translation>Data entry error for the value of the resistance RA in ohms. You can only enter rational numbers with the point as decimal separator, also in exponential form. E.g.: 1.23 , 1E-5 , 5E3</translation>
    </message>
    <message>
        <source>Hai dimenticato di scrivere il valore della resistenza RB in ohm</source>
        <translation>You forgot to enter the value of the resistance RB in ohms</translation>
    </message>
    <message>
        <source>Errore di inserimento dati peril valore della resistenza RB in ohm . Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3</source>
        <translation>Data entry error for the value of the resistance RB in ohms. You can only enter rational numbers with the point as decimal separator, also in exponential form. E.g.: 1.23 , 1E-5 , 5E3</translation>
    </message>
    <message>
        <source>Hai dimenticato di scrivere il valore della resistenza R in ohm</source>
        <translation>You forgot to enter the value of the resistance R in ohms</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per il valore della resistenza R in ohm. Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3</source>
        <translation>Data entry error for the value of the resistance R in ohms. You can only enter rational numbers with the point as decimal separator, also in exponential form. E.g.: 1.23 , 1E-5 , 5E3</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per il numero di punti N. Puoi scrivere soltanto un numero maggiore di 0 e non superiore a 1000000, con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1000 , 2.5 , 1E4</source>
        <translation>Data entry error for the number of points N. You can only enter a number greater than 0 and not above 1000000, with the point as decimal separator, also in exponential form. E.g.: 1000 , 2.5 , 1E4</translation>
    </message>
    <message>
        <source>Il numero di cicli del treno d&apos;onda deve essere un numero intero da 1 a 100000.</source>
        <translation>The number of cycles of the tone burst must be a whole number from 1 to 100000.</translation>
    </message>
    <message>
        <source>L&apos;intervallo di tempo deve essere un numero positivo di secondi, o vuoto per quello automatico.</source>
        <translation>The time span must be a positive number of seconds, or empty for the automatic one.</translation>
    </message>
    <message>
        <source>Il numero di punti deve essere un numero intero da 2 a 100000.</source>
        <translation>The number of points must be a whole number from 2 to 100000.</translation>
    </message>
    <message>
        <source>L&apos;intervallo di tempo è troppo lungo per questo circuito: scegline uno più breve.</source>
        <translation>The time span is too long for this circuit: choose a shorter one.</translation>
    </message>
    <message>
        <source>L&apos;uscita di questo circuito instabile supera ogni valore rappresentabile entro l&apos;intervallo: scegli un intervallo più breve.</source>
        <translation>The output of this unstable circuit exceeds every representable value within the span: choose a shorter span.</translation>
    </message>
    <message>
        <source>non definito</source>
        <translation>undefined</translation>
    </message>
    <message>
        <source>Tolleranza di R1, R2, R3 [%]</source>
        <translation>Tolerance of R1, R2, R3 [%]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la tolleranza di R: scrivi un numero da 0 a 50 (per cento), con il punto come separatore decimale.</source>
        <translation>Data entry error for the tolerance of R: enter a number from 0 to 50 (per cent), with the point as decimal separator.</translation>
    </message>
    <message>
        <source>Tolleranza di C1, C2 [%]</source>
        <translation>Tolerance of C1, C2 [%]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la tolleranza di C: scrivi un numero da 0 a 50 (per cento), con il punto come separatore decimale.</source>
        <translation>Data entry error for the tolerance of C: enter a number from 0 to 50 (per cent), with the point as decimal separator.</translation>
    </message>
    <message>
        <source>Tolleranza di RA [%]</source>
        <translation>Tolerance of RA [%]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la tolleranza di RA: scrivi un numero da 0 a 50 (per cento), con il punto come separatore decimale.</source>
        <translation>Data entry error for the tolerance of RA: enter a number from 0 to 50 (per cent), with the point as decimal separator.</translation>
    </message>
    <message>
        <source>Tolleranza di RB [%]</source>
        <translation>Tolerance of RB [%]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la tolleranza di RB: scrivi un numero da 0 a 50 (per cento), con il punto come separatore decimale.</source>
        <translation>Data entry error for the tolerance of RB: enter a number from 0 to 50 (per cent), with the point as decimal separator.</translation>
    </message>
    <message>
        <source>Numero di prove</source>
        <translation>Number of runs</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per il numero di prove: scrivi un numero intero da 1 a 1000000.</source>
        <translation>Data entry error for the number of runs: enter a whole number from 1 to 1000000.</translation>
    </message>
    <message>
        <source>Seme</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per il seme: scrivi un numero intero da 0 a 999999999.</source>
        <translation>Data entry error for the seed: enter a whole number from 0 to 999999999.</translation>
    </message>
    <message>
        <source>Finestra di fo [± %]</source>
        <translation>Window of fo [± %]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la finestra di accettazione di fo: scrivi un numero da 0 a 100 (per cento), con il punto come separatore decimale.</source>
        <translation>Data entry error for the acceptance window of fo: enter a number from 0 to 100 (per cent), with the point as decimal separator.</translation>
    </message>
    <message>
        <source>Finestra di B [± %]</source>
        <translation>Window of B [± %]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la finestra di accettazione di B: scrivi un numero da 0 a 100 (per cento), con il punto come separatore decimale.</source>
        <translation>Data entry error for the acceptance window of B: enter a number from 0 to 100 (per cent), with the point as decimal separator.</translation>
    </message>
    <message>
        <source>gaussiana</source>
        <translation>Gaussian</translation>
    </message>
    <message>
        <source>uniforme</source>
        <translation>uniform</translation>
    </message>
    <message>
        <source>Il circuito nominale oscilla (a1 ≤ 0): l&apos;analisi delle tolleranze vale solo per un circuito stabile.</source>
        <translation>The nominal circuit oscillates (a1 ≤ 0): the tolerance analysis applies only to a stable circuit.</translation>
    </message>
    <message>
        <source>R1, R2 e R3</source>
        <translation>R1, R2 and R3</translation>
    </message>
    <message>
        <source>C1 e C2</source>
        <translation>C1 and C2</translation>
    </message>
    <message>
        <source>lo %1 %</source>
        <extracomment>A share in per cent with its Italian article; a language without articles keeps the number and the sign alone.</extracomment>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>l&apos;%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>il %1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Finestra centrata su fo = %1 Hz, B = %2 Hz del progetto</source>
        <translation>Window centred on the design&apos;s fo = %1 Hz, B = %2 Hz</translation>
    </message>
    <message>
        <source>Finestra centrata su fo = %1 Hz, B = %2 Hz del circuito nominale</source>
        <translation>Window centred on the nominal circuit&apos;s fo = %1 Hz, B = %2 Hz</translation>
    </message>
    <message>
        <source>Oscilla %1 dei circuiti (a1 ≤ 0).</source>
        <translation>%1 of the circuits oscillate (a1 ≤ 0).</translation>
    </message>
    <message>
        <source>Con %1 esatto non oscillerebbe nessuno</source>
        <extracomment>The first part named: &quot;Con C1 esatto oscillerebbe il 4,91 %&quot;; the others follow as &quot;, con C2 il 5,15 %&quot;.</extracomment>
        <translation>With %1 exact none would oscillate</translation>
    </message>
    <message>
        <source>Con %1 esatto oscillerebbe %2</source>
        <translation>With %1 exact %2 would oscillate</translation>
    </message>
    <message>
        <source>con %1 nessuno</source>
        <translation>with %1 none</translation>
    </message>
    <message>
        <source>con %1 %2</source>
        <translation>with %1 %2</translation>
    </message>
    <message>
        <source>Nessuna parte esatta da sola lo eviterebbe: riduci il guadagno K.</source>
        <translation>No single exact part would prevent it: reduce the gain K.</translation>
    </message>
    <message>
        <source>%1: riduci prima la tolleranza di %2.</source>
        <extracomment>%1 the parts named above, %2 the parts whose tolerance to reduce.</extracomment>
        <translation>%1: reduce the tolerance of %2 first.</translation>
    </message>
    <message>
        <source>Risoluzione della regolazione [% del trimmer]</source>
        <translation>Setting resolution [% of the trimmer]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la risoluzione della taratura: scrivi un numero da 0.01 a 50 (per cento del trimmer), con il punto come separatore decimale.</source>
        <translation>Data entry error for the trimming resolution: enter a number from 0.01 to 50 (per cent of the trimmer), with the point as decimal separator.</translation>
    </message>
    <message>
        <source>Tolleranza del trimmer [%]</source>
        <translation>Trimmer tolerance [%]</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la tolleranza del trimmer: scrivi un numero da 0 a 50 (per cento), con il punto come separatore decimale.</source>
        <translation>Data entry error for the trimmer tolerance: enter a number from 0 to 50 (per cent), with the point as decimal separator.</translation>
    </message>
    <message>
        <source>Errore di inserimento dati per la grandezza da tarare: scrivi B oppure fo.</source>
        <translation>Data entry error for the quantity to trim: enter B or fo.</translation>
    </message>
    <message>
        <source>nell&apos;amplificatore &quot;%1&quot;</source>
        <translation>in the amplifier &quot;%1&quot;</translation>
    </message>
    <message>
        <source>nell&apos;amplificatore n. %1</source>
        <translation>in amplifier no. %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; è una cartella, non una libreria di amplificatori.</source>
        <translation>&quot;%1&quot; is a folder, not an amplifier library.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è un file normale e non si può usare come libreria di amplificatori.</source>
        <translation>&quot;%1&quot; is not a regular file and cannot be used as an amplifier library.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può leggere: manca il permesso o il disco non risponde.</source>
        <translation>The file &quot;%1&quot; cannot be read: permission is missing or the disk does not respond.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: è più grande di 1 MiB.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: it is larger than 1 MiB.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: è vuoto.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: it is empty.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: non contiene un testo JSON valido.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: it does not contain valid JSON text.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: è incompleto, il testo finisce prima della fine dell&apos;elenco.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: it is incomplete, the text ends before the end of the list.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: manca l&apos;elenco &quot;amplifiers&quot;.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: the list &quot;amplifiers&quot; is missing.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: contiene più di %4 amplificatori.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: it contains more than %4 amplifiers.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: l&apos;amplificatore n. %4 non è un oggetto JSON.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: amplifier no. %4 is not a JSON object.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: %2 manca il valore di &quot;%3&quot;.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: %2 the value of &quot;%3&quot; is missing.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: %2 il valore di &quot;%3&quot; non è un testo.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: %2 the value of &quot;%3&quot; is not a text.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: %2 il valore di &quot;%3&quot; non è un numero.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: %2 the value of &quot;%3&quot; is not a number.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: %2 il valore di &quot;%3&quot; deve essere maggiore di zero.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: %2 the value of &quot;%3&quot; must be greater than zero.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: %2 il valore di &quot;%3&quot; non può essere negativo.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: %2 the value of &quot;%3&quot; cannot be negative.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: %2 il valore di &quot;%3&quot; è troppo grande.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: %2 the value of &quot;%3&quot; is too large.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: %2 &quot;supply_min_V&quot; è maggiore di &quot;supply_max_V&quot;.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: %2 &quot;supply_min_V&quot; is greater than &quot;supply_max_V&quot;.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: %2 il nome è vuoto, contiene caratteri di controllo o supera i %4 caratteri.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: %2 the name is empty, contains control characters or is longer than %4 characters.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: il nome &quot;%4&quot; è riservato ai valori scritti a mano.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: the name &quot;%4&quot; is reserved for figures typed by hand.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può usare come libreria di amplificatori: il nome &quot;%4&quot; compare più di una volta.</source>
        <translation>The file &quot;%1&quot; cannot be used as an amplifier library: the name &quot;%4&quot; appears more than once.</translation>
    </message>
    <message>
        <source>Personalizzato</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non esiste.</source>
        <translation>The file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; è una cartella, non un progetto di Vorquel.</source>
        <translation>&quot;%1&quot; is a folder, not a Vorquel design.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è un file normale e non si può aprire come progetto di Vorquel.</source>
        <translation>&quot;%1&quot; is not a regular file and cannot be opened as a Vorquel design.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; è troppo grande per essere un progetto di Vorquel (più di 1 MiB).</source>
        <translation>The file &quot;%1&quot; is too large to be a Vorquel design (more than 1 MiB).</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; è vuoto.</source>
        <translation>The file &quot;%1&quot; is empty.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non è un progetto di Vorquel: non contiene un testo JSON valido.</source>
        <translation>The file &quot;%1&quot; is not a Vorquel design: it does not contain valid JSON text.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; è incompleto: il testo finisce prima della fine del progetto.</source>
        <translation>The file &quot;%1&quot; is incomplete: the text ends before the end of the design.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non è un progetto di Vorquel.</source>
        <translation>The file &quot;%1&quot; is not a Vorquel design.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; è stato creato con una versione più recente di Vorquel: aggiornare il programma per aprirlo.</source>
        <translation>The file &quot;%1&quot; was made with a newer version of Vorquel: update the program to open it.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può aprire: manca il valore di &quot;%2&quot;.</source>
        <translation>The file &quot;%1&quot; cannot be opened: the value of &quot;%2&quot; is missing.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può aprire: il valore di &quot;%2&quot; è di un tipo sbagliato.</source>
        <translation>The file &quot;%1&quot; cannot be opened: the value of &quot;%2&quot; is of the wrong type.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può aprire: il valore di &quot;%2&quot; non è valido.</source>
        <translation>The file &quot;%1&quot; cannot be opened: the value of &quot;%2&quot; is not valid.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non si può aprire: il testo di &quot;%2&quot; supera i 1000 caratteri.</source>
        <translation>The file &quot;%1&quot; cannot be opened: the text of &quot;%2&quot; is longer than 1000 characters.</translation>
    </message>
    <message>
        <source>Il progetto non è stato salvato in &quot;%1&quot;: il testo di &quot;%2&quot; supera i 1000 caratteri.</source>
        <translation>The design was not saved in &quot;%1&quot;: the text of &quot;%2&quot; is longer than 1000 characters.</translation>
    </message>
    <message>
        <source>Il progetto non è stato salvato in &quot;%1&quot;: manca il permesso di scrittura. Il file di prima, se c&apos;era, è intatto.</source>
        <translation>The design was not saved in &quot;%1&quot;: write permission is missing. The previous file, if there was one, is intact.</translation>
    </message>
    <message>
        <source>Il progetto non è stato salvato in &quot;%1&quot;: il disco è pieno. Il file di prima, se c&apos;era, è intatto.</source>
        <translation>The design was not saved in &quot;%1&quot;: the disk is full. The previous file, if there was one, is intact.</translation>
    </message>
    <message>
        <source>Il progetto non è stato salvato in &quot;%1&quot;: non è un file normale ma una periferica, una pipe o un socket, e non viene sostituito.</source>
        <translation>The design was not saved in &quot;%1&quot;: it is not a regular file but a device, a pipe or a socket, and is not replaced.</translation>
    </message>
    <message>
        <source>Il progetto non è stato salvato in &quot;%1&quot;: la scrittura non è riuscita. Il file di prima, se c&apos;era, è intatto.</source>
        <translation>The design was not saved in &quot;%1&quot;: writing failed. The previous file, if there was one, is intact.</translation>
    </message>
    <message>
        <source>in serie al trimmer %1</source>
        <translation>in series with trimmer %1</translation>
    </message>
    <message>
        <source>ponticello: K = 1</source>
        <translation>jumper: K = 1</translation>
    </message>
    <message>
        <source>valore fuori serie</source>
        <translation>value outside the series</translation>
    </message>
    <message>
        <source>C0G/NP0 consigliato: la capacità dei multistrato X7R varia con la tensione</source>
        <translation>C0G/NP0 recommended: the capacitance of X7R multilayer capacitors varies with voltage</translation>
    </message>
    <message>
        <source>un errore dell&apos;1 % in RB/RA sposta Q di circa %1 %</source>
        <translation>a 1 % error in RB/RA shifts Q by about %1 %</translation>
    </message>
    <message>
        <source>con questi valori il circuito oscilla</source>
        <translation>with these values the circuit oscillates</translation>
    </message>
    <message>
        <source>trimmer multigiro per la taratura di %1, in serie a %2</source>
        <translation>multi-turn trimmer for trimming %1, in series with %2</translation>
    </message>
    <message>
        <source>amplificatore operazionale</source>
        <translation>operational amplifier</translation>
    </message>
</context>
<context>
    <name>vorquel::ui</name>
    <message>
        <source>Valore non aggiornato: ricalcola</source>
        <translation>Value out of date: recalculate</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::ToolWindow</name>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
