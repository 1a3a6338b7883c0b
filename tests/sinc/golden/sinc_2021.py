# The expected files of tests/sinc/golden/sinc_2021_b1_g1 and sinc_2021_b3_g1: the values below are
# typed from the 2021 planning, budget and commitment element tables for the rows of
# tests/sinc/fixtures/sinc2021.sql (group 1: town hall and health fund); this script only frames
# them (byte-order mark, declaration, indentation, CR LF) so that each file is written the same way.
# Run: python3 tests/sinc/golden/sinc_2021.py tests/sinc/golden
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sinc_golden import write

def F(b, name):
    return os.path.join(sys.argv[1], 'sinc_2021_b%d_g1' % b, '2021_%02d_06346178000175_%s' % (b, name))

def w(b, name, root, rec, records):
    write(F(b, name), root, rec, records, bom=True)

# A budget expense file with a record of the health fund (unit 000020601, whose organ has no court
# code) would carry codUG 000000000: the file names the organ ("Código do Órgão não Configurado para
# Entidade/Unidade: ") and is refused, so no file is expected. The records it would hold stay below.
# The planning files whose records carry that organ (the programme and the action of the health
# fund, its appropriation and, in bimester 3, its budget change) are refused the same way, where the
# layout would write 000000000.
def recusado(*_):
    pass

DIARIO = 'DIARIO OFICIAL DO MUNICIPIO'
def lei(tipo, num, ano, ini, fim, data, veiculo, valor):
    return [('tipoLei',tipo),('numLei',num),('anoLei',ano),('vigenciaInicio',ini),('vigenciaFim',fim),('tipoRedacao','O'),
            ('dataPublicacaoLei',data),('veiculoPublicacaoLei',veiculo),('valor',valor)]
planejamento = [
    lei('1','000850','2017','2018','2021','20/12/2017',DIARIO,'7200.00'),
    lei('2','001001','2020','2021','2021','20/08/2020',DIARIO,'1300.00'),
    lei('3','000000','0000','2021','2021','30/12/1899','','162345.50'),
    lei('3','001010','2020','2021','2021','31/01/2021',DIARIO,'162345.50'),
]

def prog(ug, cod, titulo, descricao):
    return [('codUG',ug),('numLei','000850'),('anoLei','2017'),('codPrograma',cod),('tituloPrograma',titulo),
            ('descricao',descricao),('tipoObjetivo','18')]
p10 = prog('000000201','0010','GESTAO ADMINISTRATIVA','MANTER A ADMINISTRACAO')
p20 = prog('000000000','0020','ATENCAO A SAUDE','AMPLIAR O ATENDIMENTO')
p30 = prog('000000101','0030','PROCESSO LEGISLATIVO','LEGISLAR E FISCALIZAR')

def acao(ug, cod, titulo, tipo, produto, unidade):
    return [('codUG',ug),('codAcao',cod),('tituloAcao',titulo),('tipo',tipo),('produto',produto),('unidadeMedida',unidade)]
a1 = acao('000000201','2001','MANUTENCAO DO GABINETE','2','GABINETE MANTIDO','UNIDADE')
a2 = acao('000000000','2002','ATENDIMENTO BASICO','0','','PESSOA ATENDIDA')
a3 = acao('000000101','2003','MANUTENCAO DA CAMARA','1','CAMARA MANTIDA','UNIDADE')

def rec(ug, cod, fonte, tipo, valor):
    return [('codUG',ug),('competencia','2021'),('codReceitaOrcamentaria',cod),('tipoFonteDeRecurso',fonte),
            ('tipoReceita',tipo),('valor',valor)]
receitas = [rec('000101001','11125001','0001','1','150000.00'), rec('000101001','11125001','0001','3','-20000.00'),
            rec('000101001','13210011','0001','5','0.00'), rec('000101001','95100000','0001','1','-3000.00'),
            rec('000101003','17189911','1002','1','250000.00')]

def dot(ug, uo, f, sf, p, a, nat, fonte, valor):
    return [('codUG',ug),('competencia','2021'),('codUO',uo),('codFuncao',f),('codSubfuncao',sf),('codPrograma',p),
            ('codAcao',a),('codNaturezaDespesa',nat),('tipoFonteRecurso',fonte),('valor',valor)]
dotacoes = [dot('000000000','000020601','10','301','0020','2002','339030','1002','20000.00'),
            dot('000000201','000020101','04','122','0010','2001','339030','0001','12345.50'),
            dot('000000201','000020101','04','122','0010','2001','339039','0001','50000.00')]

def atu(ug, uo, f, sf, p, a, ato, num, data, tipo, nat, fonte, valor):
    return [('codUG',ug),('competencia','2021'),('codUO',uo),('codFuncao',f),('codSubFuncao',sf),('codPrograma',p),
            ('codAcao',a),('tipoAto',ato),('numAto',num),('dataAto',data),('tipoAlteracao',tipo),
            ('codNaturezaDespesa',nat),('tipoFonteRecurso',fonte),('valor',valor)]

PREF = ('000000201','000020101','04','122','0010','2001')
SAUDE = ('000000000','000020601','10','301','0020','2002')
CPF1, CPF3 = '11144477735', '44477700083'
def cls(u):
    return [('codFuncao',u[2]),('codSubfuncao',u[3]),('codPrograma',u[4]),('codAcao',u[5])]
def emp(nat, num, tipo, data):
    return [('codNaturezaDespesa',nat),('numEmpenho',num),('tipoEmpenho',tipo),('dataEmpenho',data)]
def fim(fonte, valor, hist, meta, cpf):
    return [('tipoFonteRecurso',fonte),('valor',valor),('historico',hist),('tipoMeta',meta),('cpfOrdenador',cpf)]
def folha(u, ano, nat, num, tipo, data, fonte, valor, hist, meta, cpf):
    return [('codUG',u[0]),('codUO',u[1]),('anoFolha',ano)] + cls(u) + emp(nat, num, tipo, data) + fim(fonte, valor, hist, meta, cpf)
def contrato(u, credor, nat, num, tipo, data, fonte, valor, hist, meta, cpf):
    return [('codUG',u[0]),('codUO',u[1]),('numeroContrato','00000000000000122021'),('dataAssinatura','04/01/2021'),
            ('credor',credor)] + cls(u) + emp(nat, num, tipo, data) + fim(fonte, valor, hist, meta, cpf)
def outro(u, nat, num, tipo, data, credor, fonte, valor, hist, meta, cpf):
    return [('codUG',u[0]),('codUO',u[1])] + cls(u) + emp(nat, num, tipo, data) + [('credor',credor)] + fim(fonte, valor, hist, meta, cpf)
def estorno(u, num, tipo, numest, data, motivo, fonte, valor):
    return [('codUG',u[0]),('codUO',u[1]),('numEmpenho',num),('tipoEmpenho',tipo),('numEstornoEmp',numest),
            ('dataEstornoEmp',data),('motivoEstornoEmp',motivo),('tipoFonteRecurso',fonte),('valor',valor)]
ALFA = '12345678000195'

# The second budget-law record has no law at all: its record carries the law's number, year and
# publication zero, as the court knows the case.
for b in (1, 3):
    w(b, 'planejamento.xml', 'planejamentos', 'planejamento', planejamento)
    recusado(b, 'programa.xml', 'programas', 'programa', [p10, p20, p30] if b == 1 else [p20])
    recusado(b, 'acao.xml', 'acoes', 'acao', [a1, a2, a3] if b == 1 else [a2])
    w(b, 'receita_prevista.xml', 'receitas_prevista', 'receita_prevista', receitas)
    recusado(b, 'dotacao.xml', 'dotacoes', 'dotacao', dotacoes)

w(1, 'atualizacao_orcamentaria.xml', 'atualizacoesOrcamentarias', 'atualizacao_orcamentaria', [
    atu(*PREF, '2', '015/2021', '31/01/2021', '04', '339039', '0001', '1500.00'),
    atu(*PREF, '2', '015/2021', '31/01/2021', '11', '339039', '0001', '500.00')])
recusado(3, 'atualizacao_orcamentaria.xml', 'atualizacoesOrcamentarias', 'atualizacao_orcamentaria', [
    atu(*SAUDE, '3', '003/2021', '20/05/2021', '01', '339030', '1002', '700.00')])

w(1, 'empenho_folha.xml', 'empenhos', 'empenho', [
    folha(PREF, '2021', '319011', '00000001', 'G', '05/01/2021', '0001', '10000.00', 'FOLHA DE JANEIRO', '6', CPF1),
    folha(PREF, '2021', '319001', '00000008', 'O', '20/02/2021', '0001', '2500.00', 'PROVENTOS', '6', CPF1)])
recusado(1, 'empenho_contrato.xml', 'empenhos', 'empenho', [
    contrato(PREF, '06346178000175', '319011', '00000001', 'G', '05/01/2021', '0001', '10000.00', 'FOLHA DE JANEIRO', '6', CPF1),
    contrato(SAUDE, '00012345678909', '339039', '00000005', 'E', '01/02/2021', '1002', '1500.00', 'MANUTENCAO', '0', CPF3)])
recusado(1, 'empenho_outros.xml', 'empenhos', 'empenho', [
    outro(PREF, '339039', '00000002', 'O', '20/01/2021', ALFA, '0001', '5000.00', 'SERVICOS DE LIMPEZA 1 LOTE', '3', CPF1),
    outro(SAUDE, '339030', '00000004', '', '15/02/2021', '', '1002', '800.00', 'COMBUSTIVEL', '0', CPF3),
    outro(PREF, '319001', '00000008', 'O', '20/02/2021', ALFA, '0001', '2500.00', 'PROVENTOS', '6', CPF1)])
w(1, 'estorno_empenho.xml', 'estorno_empenhos', 'estorno_empenho', [
    estorno(PREF, '00000002', 'O', '00000003', '10/02/2021', 'NAO INFORMADO', '0001', '1000.00')])

w(3, 'empenho_folha.xml', 'empenhos', 'empenho', [])
w(3, 'empenho_contrato.xml', 'empenhos', 'empenho', [])
w(3, 'empenho_outros.xml', 'empenhos', 'empenho', [
    outro(PREF, '339039', '00000011', 'E', '12/05/2021', ALFA, '0001', '300.00', 'MAIO', '7', CPF1),
    outro(PREF, '339039', '202100009', 'O', '30/06/2021', ALFA, '0001', '400.00', 'ULTIMO DIA', '7', CPF1)])
w(3, 'estorno_empenho.xml', 'estorno_empenhos', 'estorno_empenho', [
    estorno(PREF, '20210000', 'O', '00000010', '30/06/2021', '', '0001', '150.00')])

# The liquidation and payment files of the first bimester (tests/sinc/golden/sinc_2021_liq_b1_g1).
def L(name):
    return os.path.join(sys.argv[1], 'sinc_2021_liq_b1_g1', '2021_01_06346178000175_' + name)
def wl(name, root, rec, records):
    write(L(name), root, rec, records, bom=True)

def liqf(u, emp, tipo, demp, mes, liq, dliq, sub, valor):
    return [('codUG',u[0]),('codUO',u[1]),('numEmpenho',emp),('tipoEmpenho',tipo),('dataEmpenho',demp),('mesFolha',mes),
            ('numLiquidacao',liq),('dataLiquidacao',dliq),('tipoDespesa','DP'),('codSubelementoDespesa',sub),
            ('valorLiquidacao',valor)]
def liqo(u, emp, tipo, demp, tnf, chave, nnf, snf, dnf, vnf, liq, dliq, sub, valor):
    return [('codUG',u[0]),('codUO',u[1]),('numEmpenho',emp),('tipoEmpenho',tipo),('dataEmpenho',demp),('tipoNF',tnf),
            ('numChaveNF',chave),('numNF',nnf),('serieNF',snf),('dataNF',dnf),('valorNF',vnf),('numLiquidacao',liq),
            ('dataLiquidacao',dliq),('codSubelementoDespesa',sub),('valorLiquidacao',valor)]
def estliq(u, liq, dliq, folha, est, dest, motivo, sub, valor):
    r = [('codUG',u[0]),('codUO',u[1]),('numLiquidacao',liq),('dataLiquidacao',dliq)]
    if folha:
        r.append(('tipoDespesa','DP'))
    return r + [('numEstornoLiq',est),('dataEstornoLiq',dest),('motivoEstornoLiq',motivo),
                ('codigoSubelementoDespesa',sub),('valorEstornoLiq',valor)]
def pag(u, emp, tipo, demp, liq, dliq, folha, sub, parc, dpag, fonte, num, valor):
    r = [('codUG',u[0]),('codUO',u[1]),('numEmpenho',emp),('tipoEmpenho',tipo),('dataEmpenho',demp),
         ('numLiquidacao',liq),('dataLiquidacao',dliq)]
    if folha:
        r.append(('tipoDespesa','DP'))
    return r + [('codigoSubelementoDespesa',sub),('parcela',parc),('dataPagamento',dpag),('tipoFonteRecurso',fonte),
                ('numeroPagamento',num),('valorPagamento',valor)]

CHAVE = '21210106346178000175550010000010011000010010'
# The liquidation of commitment 8 has no payroll reference of its own: its month is the commitment's.
wl('liquidacao_folha.xml', 'liquidacoes', 'liquidacao', [
    liqf(PREF, '00000001', 'G', '05/01/2021', '01', '00000001', '31/01/2021', '01', '10000.00'),
    liqf(PREF, '00000008', 'O', '20/02/2021', '02', '00000004', '25/02/2021', '01', '2500.00')])
recusado('liquidacao_outros.xml', 'liquidacoes', 'liquidacao', [
    liqo(PREF, '00000002', 'O', '20/01/2021', '55', CHAVE, '000000000001001', '1', '24/01/2021', '3000.00', '00000001', '25/01/2021', '99', '3000.00'),
    liqo(PREF, '00000002', 'O', '20/01/2021', '00', '', '', '', '', '0.00', '00000002', '05/02/2021', '99', '2000.00'),
    liqo(PREF, '00000008', 'O', '20/02/2021', '00', '', '', '', '', '0.00', '00000004', '25/02/2021', '01', '2500.00'),
    liqo(SAUDE, '00000005', 'E', '01/02/2021', '01', '', '', '', '', '1500.00', '00000003', '10/02/2021', '99', '1500.00'),
    liqo(SAUDE, '00000004', '', '15/02/2021', '00', '', '', '', '', '0.00', '00000001', '20/02/2021', '00', '800.00')])
wl('estorno_liquidacao_folha.xml', 'estorno_liquidacoes', 'estorno_liquidacao', [
    estliq(PREF, '00000001', '31/01/2021', True, '00000002', '26/02/2021', 'DEVOLUCAO', '01', '500.00')])
wl('estorno_liquidacao_outros.xml', 'estorno_liquidacoes', 'estorno_liquidacao', [
    estliq(PREF, '00000002', '05/02/2021', False, '00000003', '07/02/2021', 'ESTORNO PARCIAL', '99', '2000.00')])
wl('pagamento_folha.xml', 'pagamentos', 'pagamento', [
    pag(PREF, '00000001', 'G', '05/01/2021', '00000001', '31/01/2021', True, '01', '01/01', '01/02/2021', '0001', '00000501', '10000.00')])
recusado('pagamento_outros.xml', 'pagamentos', 'pagamento', [
    pag(PREF, '00000002', 'O', '20/01/2021', '00000001', '25/01/2021', False, '99', '01/02', '28/01/2021', '0001', '00000502', '3000.00'),
    # Order 503 pays liquidation 2 in two split rows (1,200.00 and 800.00, two account details): the
    # table's distinct rows would give it twice, each with the whole 2,000.00 paid; the program writes
    # the order once, with the first split's cheque and the sum of its splits, so the file states
    # what was paid.
    pag(PREF, '00000002', 'O', '20/01/2021', '00000002', '05/02/2021', False, '99', '02/02', '06/02/2021', '0001', '00000503', '2000.00'),
    pag(SAUDE, '00000005', 'E', '01/02/2021', '00000003', '10/02/2021', False, '99', '03/12', '12/02/2021', '1002', '00000505', '1500.00')])
wl('estorno_pagamento_folha.xml', 'estorno_pagamentos', 'estorno_pagamento', [])
wl('estorno_pagamento_outros.xml', 'estorno_pagamentos', 'estorno_pagamento', [
    [('codUG',PREF[0]),('codUO',PREF[1]),('numeroPagamento','00000003'),('dataPagamento','06/02/2021'),
     ('codSubelementoDespesa','99'),('parcela','02/02'),('tipoFonteRecurso','0001'),('numeroEstornoPag','00000004'),
     ('dataEstornoPag','08/02/2021'),('valorEstornoPag','500.00')]])

# The revenue, transfer, extra-budget, remainder and agreement files of the first bimester
# (tests/sinc/golden/sinc_2021_receita_b1_g1).
def R(name):
    return os.path.join(sys.argv[1], 'sinc_2021_receita_b1_g1', '2021_01_06346178000175_' + name)
def wr(name, root, rec, records):
    write(R(name), root, rec, records, bom=True)

def ro(ug, cod, lanc, fonte, tipo, valor):
    return [('codUG',ug),('codReceitaOrcamentaria',cod),('tipoLancamentoRecOrc',lanc),('competencia','022021'),
            ('tipoFonteRecurso',fonte),('tipoReceita',tipo),('valor',valor)]
wr('receita_orcamentaria.xml', 'receita_orcamentarias', 'receita_orcamentaria', [
    ro('101001','11125001','A','0001','1','8000.00'), ro('101001','11125001','E','0001','2','1000.00'),
    ro('101001','95200000','E','0001','1','200.00'), ro('101003','17189911','A','1002','1','12000.00')])
PREFCNPJ, FUNDOCNPJ = '06346178000175', '14402987000185'
wr('repasse.xml', 'repasses', 'repasse', [
    [('codUGtransferidora','000101001'),('transferidorCNPJ',PREFCNPJ),('codUGrecebedora','000101003'),('recebedorCNPJ',FUNDOCNPJ),
     ('dataRepasse','15/01/2021'),('tipoRepasse','3'),('naturezaRepasse','C'),('historico','REPASSE AO FUNDO'),('valorRepasse','15000.00')],
    [('codUGtransferidora','000101003'),('transferidorCNPJ',FUNDOCNPJ),('codUGrecebedora','000101001'),('recebedorCNPJ',PREFCNPJ),
     ('dataRepasse','20/02/2021'),('tipoRepasse','4'),('naturezaRepasse','D'),('historico','NADA INFORMADO'),('valorRepasse','-200.00')]])
def rx(lanc, data, credor, hist, valor):
    return [('codUG','000020101'),('codContaContabil','218810101'),('tipoLancamentoExtra',lanc),('dataLancamentoExtra',data),
            ('credor',credor),('tipoFonteRecurso','0001'),('codReceitaExtra','OO'),('historico',hist),('valor',valor)]
wr('receita_extra_arrecadada.xml', 'receita_extra_arrecadadas', 'receita_extra_arrecadada', [
    rx('A','15/01/2021',ALFA,'RETENCAO INSS','450.00'), rx('E','15/02/2021','00012345678909','DEVOLUCAO','50.00')])
def dx(ug, conta, lanc, data, credor, fonte, hist, valor):
    return [('codUG',ug),('codContaContabil',conta),('tipoLancamentoExtra',lanc),('dataLancamentoExtra',data),('credor',credor),
            ('tipoFonteRecurso',fonte),('codDespesaExtra','OO'),('historico',hist),('valor',valor)]
# The consignment's unit has an organ without court code: its record goes with codUG empty, the file
# names it ("Código Local Não Definido !") and is refused.
wr('despesa_extraorcamentaria.xml', 'despesa_extraorcamentarias', 'despesa_extraorcamentaria', [
    dx('000000201','218810101','O','20/01/2021',ALFA,'0001','REPASSE INSS','450.00'),
    dx('000000201','218810101','E','10/02/2021',ALFA,'0001','REPASSE INSS','100.00'),
    dx('','218810102','O','05/02/2021','12345678909','1002','CONSIGNADO','300.00')])
# pagamento_extra.xml: the consignment's payment (order 602) would carry codUG 000000000, its unit's
# organ having no court code; the file names it ("Código Local Não Definido !") and is refused, so no
# file is expected. Its records would be order 601 (450.00, unit 000020101 of organ 000000201) and
# order 602 (300.00, unit 000020601).
wr('estorno_pagamento_extra.xml', 'estorno_pagamentos_extras', 'estorno_pagamentos_extra', [
    [('codUG','000000201'),('codUO','000020101'),('numPagamentoExtra','00000601'),('dataPagamentoExtra','20/01/2021'),
     ('codDespesaExtra','OO'),('tipoFonteRecurso','0001'),('numeroEstornoPagExtra','00000603'),('dataEstornoPagExtra','10/02/2021'),
     ('valorEstornoPagExtra','100.00')]])
wr('restos_pagar.xml', 'restos_pagar_lista', 'restos_pagar', [
    [('codUG','000000201'),('codUO','000020101'),('tipo','1'),('numEmpenho','00000150'),('dataEmpenho','20/01/2021'),
     ('tipoFonteRecurso','0001'),('valorNaoProcessado','700.00'),('valorProcessado','0.00'),('cpfOrdenador','00011144477735')]])
c1 = [('codUG','000000201'),('tipoTermo','2'),('numeroTermo','001/2021'),('transferidorCNPJ',PREFCNPJ),('valorTransferido','50000.00'),
      ('recebedorCNPJ',ALFA),('contrapartida','5000.00'),('origemRecurso','M'),('dataTransferencia','10/01/2021')]
# One record per agreement, under the unit of its first commitment: the agreement tables read one
# record per commitment (agreement 1 has two, 102 and 111), which would state its planned amounts
# twice; the program writes the term once, on purpose.
wr('convenio_contrato_repasse.xml', 'convenios_contratos_repasses', 'convenios_contrato_repasse', [c1])
k1 = [('codUG','000000201'),('tipoTermo','2'),('numeroTermo','001/2021'),('versaoTermo','0'),('transferidorCNPJ',PREFCNPJ),
      ('valorPrevistoT','50000.00'),('recebedorCNPJ',ALFA),('contrapartidaPrevista','5000.00'),('codBanco','001'),('numAgencia','1234'),
      ('numContaBancaria','1'),('origemRecurso','F'),('objeto','CONSTRUÇÃO DE PRAÇA'),('dataAssinatura','12/01/2021'),
      ('dataInicio','15/01/2021'),('dataFim','31/12/2021')]
k2 = [('codUG',''),('tipoTermo','3'),('numeroTermo','002/2021'),('versaoTermo','0'),('transferidorCNPJ',PREFCNPJ),
      ('valorPrevistoT','0.00'),('recebedorCNPJ','00012345678909'),('contrapartidaPrevista','0.00'),('codBanco','104'),('numAgencia','0001'),
      ('numContaBancaria','2'),('origemRecurso','E'),('objeto','AQUISIÇÃO'),('dataAssinatura','20/12/2020'),
      ('dataInicio','01/02/2021'),('dataFim','31/01/2022')]
# As above: agreement 1 once, not once per commitment. Agreement 2's commitment is the health fund's,
# whose organ has no court code: its codUG goes empty, named, and the file is refused.
wr('cadastro_convenios.xml', 'cadastro_convenios', 'cadastro_convenio', [k1, k2])

# The second bimester of group 2 (the council alone), every box the period ticks
# (tests/sinc/golden/sinc_2021_completo_b2_g2): nothing of the council moved in March and April, so
# each file holds the mark, the declaration and its empty root, and the extra-budget expense, written
# only with rows, is absent.
VAZIOS = [('atualizacao_orcamentaria.xml', 'atualizacoesOrcamentarias', 'atualizacao_orcamentaria'),
          ('empenho_folha.xml', 'empenhos', 'empenho'), ('empenho_contrato.xml', 'empenhos', 'empenho'),
          ('empenho_outros.xml', 'empenhos', 'empenho'), ('estorno_empenho.xml', 'estorno_empenhos', 'estorno_empenho'),
          ('liquidacao_folha.xml', 'liquidacoes', 'liquidacao'), ('liquidacao_outros.xml', 'liquidacoes', 'liquidacao'),
          ('estorno_liquidacao_folha.xml', 'estorno_liquidacoes', 'estorno_liquidacao'),
          ('estorno_liquidacao_outros.xml', 'estorno_liquidacoes', 'estorno_liquidacao'),
          ('pagamento_folha.xml', 'pagamentos', 'pagamento'), ('pagamento_outros.xml', 'pagamentos', 'pagamento'),
          ('estorno_pagamento_folha.xml', 'estorno_pagamentos', 'estorno_pagamento'),
          ('estorno_pagamento_outros.xml', 'estorno_pagamentos', 'estorno_pagamento'),
          ('receita_orcamentaria.xml', 'receita_orcamentarias', 'receita_orcamentaria'),
          ('repasse.xml', 'repasses', 'repasse'),
          ('receita_extra_arrecadada.xml', 'receita_extra_arrecadadas', 'receita_extra_arrecadada'),
          ('pagamento_extra.xml', 'pagamentos_extras', 'pagamento_extra'),
          ('estorno_pagamento_extra.xml', 'estorno_pagamentos_extras', 'estorno_pagamentos_extra'),
          ('restos_pagar.xml', 'restos_pagar_lista', 'restos_pagar'),
          ('convenio_contrato_repasse.xml', 'convenios_contratos_repasses', 'convenios_contrato_repasse'),
          ('cadastro_convenios.xml', 'cadastro_convenios', 'cadastro_convenio')]
for name, root, rec in VAZIOS:
    write(os.path.join(sys.argv[1], 'sinc_2021_completo_b2_g2', '2021_02_06346178000175_' + name), root, rec, [], bom=True)
